# Debian's hardening for the Linux program: the flags dpkg-buildflags gives a
# package built with every hardening feature (DEB_BUILD_MAINT_OPTIONS
# hardening=+all), as the Debian release at hand defines them: on Debian 12
# _FORTIFY_SOURCE=2 and -fstack-protector-strong when compiling, full RELRO
# and immediate binding (-z relro -z now) when linking. A position-
# independent executable (PIE) is asked of CMake itself, so that it does not
# hang on the compiler's default. The package test checks the installed
# program with hardening-check.
#
# Only for a build of the Linux program on the machine that runs it: the
# Windows, WebAssembly and aarch64 builds have their own toolchains, and the
# sanitizer presets turn it off (_FORTIFY_SOURCE's checks hide faults from
# AddressSanitizer's).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
  set(hardening_default ON)
else()
  set(hardening_default OFF)
endif()
option(NORUKA_HARDENING "Build with Debian's hardening flags (dpkg-buildflags, from dpkg-dev)" ${hardening_default})
if(NOT NORUKA_HARDENING)
  return()
endif()

find_program(NORUKA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT NORUKA_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags (package dpkg-dev) gives the hardening flags; install it, "
                      "or configure with -DNORUKA_HARDENING=OFF")
endif()

# noruka_hardening_flags(out KIND): dpkg-buildflags' KIND (CPPFLAGS, CXXFLAGS,
# LDFLAGS) as a list, without what the build sets itself: optimisation and
# debug information come from the build type, the file-name maps from
# NorukaReproducible.cmake (dpkg-buildflags maps the current folder, which
# is wherever CMake runs).
function(noruka_hardening_flags out kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${NORUKA_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-f(file|debug|macro)-prefix-map=.*)$")
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

noruka_hardening_flags(hardening_cppflags CPPFLAGS)
noruka_hardening_flags(hardening_cxxflags CXXFLAGS)
noruka_hardening_flags(hardening_ldflags LDFLAGS)
message(STATUS "Hardening (dpkg-buildflags): ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags}")
# _FORTIFY_SOURCE needs the optimiser: a build without it would warn on
# every file.
foreach(flag IN LISTS hardening_cppflags)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>")
endforeach()
add_compile_options(${hardening_cxxflags})
add_link_options(${hardening_ldflags})

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
