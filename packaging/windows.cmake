# The Windows zip: `cpack -G ZIP` in the cross-build directory (scripts/build-windows)
# makes twconfig-VERSION-win64.zip with twconfig.exe, README.md and LICENSE in its one
# top-level folder twconfig-VERSION-win64/, as the Linux tarball has its own.
install(TARGETS twconfig RUNTIME DESTINATION . COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT program)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME twconfig)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME twconfig-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
