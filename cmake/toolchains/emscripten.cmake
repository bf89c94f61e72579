# Build for the browser with Debian's emscripten (em++): WebAssembly modules
# whose tests run under node, so ctest runs them as it does natively.

# node as the emulator, set before emscripten's own file would set one:
# without fetch, the module's glue reads its .wasm file from disk.
find_program(NORUKA_NODE NAMES nodejs node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NORUKA_NODE} --no-experimental-fetch)

find_program(NORUKA_EMXX em++ REQUIRED)
get_filename_component(noruka_emxx_real ${NORUKA_EMXX} REALPATH)
get_filename_component(noruka_emscripten_root ${noruka_emxx_real} DIRECTORY)
find_file(NORUKA_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  PATHS ${noruka_emscripten_root}/cmake/Modules/Platform /usr/share/emscripten/cmake/Modules/Platform
  NO_DEFAULT_PATH REQUIRED)
include(${NORUKA_EMSCRIPTEN_TOOLCHAIN})

# C++ exceptions as the core throws them (emscripten leaves catching off by
# default), in every object and at the link; a test's heap grows as it needs.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# RelWithDebInfo's -g reaches em++'s link too (CMake passes the compile flags
# to it), and emscripten 3.1.69 (Debian 13) then warns that binaryen optimises
# less around the debug information: the trade the build type asks for, not
# a fault. It warns even where a later -g0 drops the information (the page's
# module, which comes out byte for byte as it does without the -g). 3.1.6
# (Debian 12) does not warn, and takes the option all the same.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1 -Wno-limited-postlink-optimizations")

# The link's JavaScript optimiser needs acorn, which Debian installs for node
# under /usr/share/nodejs (package node-acorn) where node does not look.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
