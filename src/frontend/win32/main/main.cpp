#include <windows.h>

#include "main/EntryRoutine.h"

// The command line and the show value passed here are ignored: the show
// request comes from the start-up information.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return noruka::win32::RunProgram(instance); }
