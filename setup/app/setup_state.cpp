#include "setup_state.h"
#include "report.h"

SetupState State;

void EndSetup() {
  ExitProcess(ExitAbandoned);
}
