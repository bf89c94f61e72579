# GoogleTest: the installed one, or (for a cross build, where no installed
# copy fits the target) built here from sources such as the ones Debian ships
# in the googletest package (/usr/src/googletest).
set(NORUKA_GOOGLETEST_SOURCES "" CACHE PATH
  "Build GoogleTest from these sources instead of using the installed one")
if(NORUKA_GOOGLETEST_SOURCES)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${NORUKA_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# noruka_add_test(<name> SOURCES <files...> [MAIN gtest|application|qttest]
#                 [LIBS <targets...>] [LABELS <labels...>]
#                 [ENVIRONMENT <NAME=VALUE>] [TIMEOUT <seconds>])
# The one way to add a test program. Its tests' names in ctest begin with what
# they test (noruka_test_area): "qt.Unit1KeysTest", "numbertext.Table/...".
#   gtest        GoogleTest with its own main(); ctest lists the cases one by
#                one. The default; labelled "core" unless LABELS says otherwise.
#   application  GoogleTest with the real application object on Qt's offscreen
#                platform (tests/support/qt/ApplicationTestMain.cpp); cases
#                listed one by one, labelled "window".
#   qttest       a Qt Test program (QTEST_MAIN) on the offscreen platform, one
#                ctest test of that name, labelled "window".
#   win32        GoogleTest with its own main() for the Windows program's
#                windows: one ctest test of that name, run under Wine with a
#                display and a prefix of its own (tests/support/wine-run.sh),
#                labelled "window;win32".
# noruka_test_area(<variable>): what the tests of the current folder test, the
# first part of every test's name: the core's part (numbertext, calculator),
# common or the front-end (qt, win32, web), or support for the tests' own
# helpers. Tests added by hand follow it too, so that `ctest -R '^win32\.'`
# selects one front-end's tests whatever ran them.
function(noruka_test_area variable)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^frontend/" "" folder "${folder}")
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  set(${variable} ${folder} PARENT_SCOPE)
endfunction()

function(noruka_add_test name)
  noruka_test_area(area)
  cmake_parse_arguments(ARG "" "MAIN;TIMEOUT;ENVIRONMENT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN gtest)
  endif()

  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_features(${name} PRIVATE cxx_std_20)
  noruka_set_warnings(${name})

  if(ARG_MAIN STREQUAL "qttest")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    if(NOT ARG_LABELS)
      set(ARG_LABELS window)
    endif()
    if(NOT ARG_TIMEOUT)
      set(ARG_TIMEOUT 120)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
    if(ARG_ENVIRONMENT)
      list(APPEND environment "${ARG_ENVIRONMENT}")
    endif()
    add_test(NAME ${area}.${name} COMMAND ${name})
    set_tests_properties(${area}.${name} PROPERTIES
      LABELS "${ARG_LABELS}" ENVIRONMENT "${environment}" TIMEOUT ${ARG_TIMEOUT})
    return()
  endif()

  if(ARG_MAIN STREQUAL "win32")
    # One Xvfb and one Wine prefix for the whole program, not one per case.
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    if(NOT ARG_LABELS)
      set(ARG_LABELS window win32)
    endif()
    if(NOT ARG_TIMEOUT)
      set(ARG_TIMEOUT 300)
    endif()
    # With a window manager: without one, Wine waits two seconds for each
    # window it hides to be withdrawn.
    set(environment "NORUKA_WINE_DISPLAY=xvfb;NORUKA_WINE_WM=openbox")
    if(ARG_ENVIRONMENT)
      list(APPEND environment "${ARG_ENVIRONMENT}")
    endif()
    add_test(NAME ${area}.${name} COMMAND ${name})
    set_tests_properties(${area}.${name} PROPERTIES
      LABELS "${ARG_LABELS}" ENVIRONMENT "${environment}" TIMEOUT ${ARG_TIMEOUT})
    return()
  endif()

  if(ARG_MAIN STREQUAL "application")
    target_link_libraries(${name} PRIVATE noruka::test_main_qt GTest::gtest GTest::gmock)
    if(NOT ARG_LABELS)
      set(ARG_LABELS window)
    endif()
    if(NOT ARG_ENVIRONMENT)
      set(ARG_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  elseif(ARG_MAIN STREQUAL "gtest")
    # No Qt here: no moc step either.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    if(NOT ARG_LABELS)
      set(ARG_LABELS core)
    endif()
  else()
    message(FATAL_ERROR "noruka_add_test(${name}): MAIN is gtest, application, qttest or win32, not ${ARG_MAIN}")
  endif()

  set(properties LABELS "${ARG_LABELS}")
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} TEST_PREFIX ${area}. PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
endfunction()
