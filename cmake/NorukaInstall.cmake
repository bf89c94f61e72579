# Install rules and the Debian package.
#
#   cmake --install <build> --prefix /usr/local     # from the build tree
#   cpack --config <build>/CPackConfig.cmake         # noruka_<version>_<arch>.deb
#
# Everything lands under the GNU directories, so the desktop finds the launcher
# entry, the icon theme finds the icon and software centres find the metainfo.

include(GNUInstallDirs)

# The AppStream id; the metainfo file must carry it as its name.
set(NORUKA_APPSTREAM_ID "io.github.noruka.noruka")

if(TARGET noruka)
  install(TARGETS noruka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/data/noruka.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${NORUKA_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(n IN ITEMS 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${n}x${n}/apps/noruka.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/hicolor/scalable/apps/noruka.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${PROJECT_BINARY_DIR}/data/noruka.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian wants the licence as doc/<package>/copyright, beside the changelog.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME copyright)
install(FILES ${PROJECT_BINARY_DIR}/data/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package ---------------------------------------------------------

set(NORUKA_PACKAGE_MAINTAINER "noruka developers <noruka@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "noruka")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chain desk calculator with a Japanese user interface")
set(CPACK_PACKAGE_CONTACT "${NORUKA_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# The build type keeps debug information; the package ships without it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NORUKA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Qt, the C++ run-time and the C library come from dpkg-shlibdeps (dpkg-dev);
# what the executable loads at run time rather than links must be named here:
# the xcb platform plugin, and the Gothic and Mincho faces the window asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho")
# Where no X server runs, not even XWayland, the program falls back to the
# Wayland plugin; on a Wayland desktop X is there and preferred, so it is only
# recommended. Qt's translations put Qt's own words (a display's context menu)
# in the user's language; without them they are English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary first as the synopsis and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A small desk calculator for the Linux desktop. Type a number into the entry
display and press an operator key (足 引 掛 割): the pending operation is
applied, the result is shown and the calculation goes on from it. The answer
key 答 shows the result of the pending operation, 消 starts anew, and a memory
panel stores (記), recalls (出) and resets (忘) a value.")

# CPack stamps the archive members with SOURCE_DATE_EPOCH when it is set:
# the build's own time, unless the environment of cpack names another.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/NorukaCPackOptions.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "@NORUKA_SOURCE_DATE_EPOCH@")
endif()
]] @ONLY)

include(CPack)
