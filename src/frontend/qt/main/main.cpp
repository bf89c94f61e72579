// noruka: a chain desk calculator.

#include "main/EntryRoutine.h"

int main(int argc, char* argv[]) { return noruka::qt::RunProgram(argc, argv); }
