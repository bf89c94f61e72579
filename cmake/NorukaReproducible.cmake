# Reproducible builds: the same sources give the same package, wherever and
# whenever they are built.
#
# - Build paths stay out of the binaries: __FILE__, the debug information
#   (whose checksum, the build-id, stays in the stripped program) and so on
#   name the sources relative to the tree, the build tree as "build".
# - One time stands for the build: SOURCE_DATE_EPOCH from the environment,
#   else the time of the last commit, else (no git) the date of the latest
#   changelog entry. rcc stamps the resources with it and CPack the archive
#   members; the compressed manual page and changelog carry no time at all.

# The last matching map wins, so the build tree (often inside the source
# tree) comes after the source tree.
add_compile_options(
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# moc's output in the build tree includes its header. By default that is a
# path relative to the build tree, which climbs out of it and, where the build
# tree is not inside the sources, back down through the folder names between
# the two ("build/.../../../../clone-1/src/..."): neither map above matches
# it. With the path prefix, moc includes the header by its place under the
# target's include directory ("window/Unit1.h"), which the compiler finds in
# the source tree by an absolute path that the first map rewrites.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

function(noruka_source_date_epoch out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  find_package(Git QUIET)
  if(GIT_FOUND)
    # Only when the source tree is the top of a work tree of its own, not a
    # copy that happens to lie inside some other repository.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND top STREQUAL PROJECT_SOURCE_DIR)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
        # A new commit configures again, so the time follows it.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
          OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(head_log AND EXISTS "${head_log}")
          set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
        endif()
        set(${out} "${epoch}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endif()
  # The trailer line of the newest entry: " -- Name <address>  Wed, 16 Dec 2026 00:00:00 +0000"
  file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
  execute_process(COMMAND date -u -d "${date}" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No SOURCE_DATE_EPOCH: not in git, and no date in data/changelog's trailer '${trailer}'")
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

noruka_source_date_epoch(NORUKA_SOURCE_DATE_EPOCH)
message(STATUS "SOURCE_DATE_EPOCH for the build and the package: ${NORUKA_SOURCE_DATE_EPOCH}")
