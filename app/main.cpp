/*
 * Hands the command line to RunProgram and returns its exit status.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return quillon::app::RunProgram(argc, argv); }
