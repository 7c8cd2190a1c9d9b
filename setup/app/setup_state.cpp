/*
 * Holds the shared state record and closes the run log with the exit code before the process ends.
 */
#include "setup_state.h"
#include "run_log.h"

SetupState State;

void EndSetup(uint32_t code) {
  CloseRunLog(code);
  ExitProcess(code);
}
