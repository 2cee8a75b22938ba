# The Debian package: `cpack -G DEB` in the build directory (scripts/package
# builds, packs and checks it). Everything of the version comes from project().
set(TW_MAINTAINER "TWT Dev Team <twt-dev@example.org>")

# Debian wants a copyright file and a changelog in the doc directory, and the
# manual page compressed (docs/CMakeLists.txt); these go into the package
# only, in place of LICENSE and the plain page of `cmake --install`.
string(TIMESTAMP TW_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)  # SOURCE_DATE_EPOCH if set
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(tw_package_docs ${CMAKE_CURRENT_LIST_DIR}/copyright)
if(TW_GZIP)
  execute_process(COMMAND ${TW_GZIP} -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  list(APPEND tw_package_docs ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
else()
  list(APPEND tw_package_docs ${CMAKE_BINARY_DIR}/packaging/changelog)
endif()
install(FILES ${tw_package_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME twconfig)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration utility of the TWiNTALK chat door")
set(CPACK_PACKAGE_DESCRIPTION
    "twconfig edits TWINTALK.CFG, the settings file of the TWiNTALK SysOp-user
chat door for bulletin-board systems: drop-file paths, the F2/F3 command
lines, chat colours and keyboard-lamp effects, the names of the SysOp and
co-SysOps, paging hours, SoundBlaster settings and song titles, the texts
callers see, the quiet-user and black lists, and the SysOp's key password.
.
It is a full-screen 80x25 program with six pull-down menus for the console,
xterm and its relatives, tmux, screen and SSH sessions, and it has a command
line (--list, --get, --set, --check, --init) for scripts and containers.
The file is saved atomically, keeping its mode, owner and links.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # needs dpkg-shlibdeps (dpkg-dev)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
