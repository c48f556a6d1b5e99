/*
 * Passes the command line to RunProgram and returns its result as exit status.
 */
#include "support/startup.h"

int main(int argc, char** argv) { return quillon::support::RunProgram(argc, argv); }
