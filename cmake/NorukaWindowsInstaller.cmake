# The Windows installer: noruka-VERSION-x64.msi in the build folder, built
# with wixl from data/windows/noruka.wxs (target "msi", part of the build).
# The same sources give the same bytes: see data/windows/build-msi.sh.
find_program(NORUKA_WIXL wixl REQUIRED)
find_program(NORUKA_MSIBUILD msibuild REQUIRED)
find_program(NORUKA_FAKETIME faketime REQUIRED)

set(NORUKA_MSI ${PROJECT_BINARY_DIR}/noruka-${PROJECT_VERSION}-x64.msi)
set(NORUKA_MSI_WXS ${PROJECT_SOURCE_DIR}/data/windows/noruka.wxs)
set(NORUKA_BUILD_MSI_SCRIPT ${PROJECT_SOURCE_DIR}/data/windows/build-msi.sh)
set(NORUKA_WIN32_ICON ${PROJECT_SOURCE_DIR}/src/frontend/win32/main/noruka.ico)

add_custom_command(OUTPUT ${NORUKA_MSI}
  COMMAND ${NORUKA_BUILD_MSI_SCRIPT} ${NORUKA_MSI_WXS} $<TARGET_FILE:noruka_win32> ${NORUKA_WIN32_ICON}
          ${PROJECT_VERSION} ${NORUKA_PUBLISHER} ${NORUKA_SOURCE_DATE_EPOCH} ${NORUKA_MSI}
  DEPENDS noruka_win32 ${NORUKA_MSI_WXS} ${NORUKA_BUILD_MSI_SCRIPT} ${NORUKA_WIN32_ICON}
  COMMENT "Building the MSI ${NORUKA_MSI}"
  VERBATIM)
add_custom_target(msi ALL DEPENDS ${NORUKA_MSI})
