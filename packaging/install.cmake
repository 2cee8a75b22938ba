# cmake --install puts bin/twconfig, the manual page and share/doc/twconfig/.
# An installed twconfig sees that doc directory beside its bin/ and then
# edits the TWINTALK.CFG of the current directory.
include(GNUInstallDirs)
install(TARGETS twconfig RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT tree)
