// A library that lies beside the test program only, as one planted in a
// Downloads folder would lie beside noruka.exe: SystemLibraryTest shows that
// a load by bare name takes it and the program's ways of loading do not.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" __declspec(dllexport) int BesideTheProgram() { return 1; }
