# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model: g++-mingw-w64-x86-64-posix); the programs run under Wine, so ctest
# runs the tests as it does natively.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers of the target come from its own root only.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run-time and the thread library linked in: a program needs
# no DLL of the compiler's beside it, only Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Each test program runs under Wine in a prefix of this build folder's own,
# created on first use (tests/support/wine-run.sh says how).
find_program(NORUKA_WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/support/wine-run.sh ${NORUKA_WINE64} ${CMAKE_BINARY_DIR}/wineprefix)
