/*
 * Holds the state Setup's code shares, and ends the process with exit code 0.
 */
#include "setup_state.h"

SetupState State;

void EndSetup() {
  ExitProcess(0);
}
