# Installing atbasic like any other program: the interpreter on the PATH, its
# manual page, the README, the manual in docs/ and the examples, and a desktop entry with a MIME
# type for *.bas files, so that opening one from a file manager runs it in a
# terminal. `make install`, `make uninstall` and `make deb` drive these rules
# through cmake --install with a prefix and DESTDIR.
include(GNUInstallDirs)

install(TARGETS atbasic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN __pycache__ EXCLUDE PATTERN *.pyc EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/atbasic-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages RENAME atbasic.xml)

# The manual page and the desktop entry name the folders atbasic goes to,
# which are known only when it is installed (cmake --install --prefix), so
# they are written then, each install in a folder of its own: the manual page
# from the one the build made with the words (manual.cmake).
install(CODE "
  set(atbasic_version [[${ATBASIC_VERSION}]])
  set(atbasic_templates [[${PROJECT_SOURCE_DIR}/packaging]])
  set(atbasic_manual [[${ATBASIC_MANUAL}.in]])
  set(atbasic_scripts [[${PROJECT_SOURCE_DIR}/scripts]])
  set(atbasic_work [[${CMAKE_CURRENT_BINARY_DIR}/install-work]])
  set(atbasic_bindir [[${CMAKE_INSTALL_BINDIR}]])
  set(atbasic_docdir [[${CMAKE_INSTALL_DOCDIR}]])
  set(atbasic_mandir [[${CMAKE_INSTALL_MANDIR}]])
  set(atbasic_datadir [[${CMAKE_INSTALL_DATAROOTDIR}]])
")
install(CODE [[
  set(ATBASIC_VERSION "${atbasic_version}")
  set(ATBASIC_BIN "${CMAKE_INSTALL_PREFIX}/${atbasic_bindir}/atbasic")
  set(ATBASIC_DOCDIR "${CMAKE_INSTALL_PREFIX}/${atbasic_docdir}")
  string(RANDOM LENGTH 12 atbasic_tag)
  set(atbasic_out "${atbasic_work}/${atbasic_tag}")
  if(NOT EXISTS "${atbasic_manual}")
    message(FATAL_ERROR "${atbasic_manual} is not made yet: build the target manual before installing")
  endif()
  configure_file("${atbasic_manual}" "${atbasic_out}/atbasic.1" @ONLY)
  configure_file("${atbasic_templates}/atbasic.desktop.in" "${atbasic_out}/atbasic.desktop" @ONLY)
  file(INSTALL "${atbasic_out}/atbasic.1" DESTINATION "${CMAKE_INSTALL_PREFIX}/${atbasic_mandir}/man1"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(INSTALL "${atbasic_out}/atbasic.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/${atbasic_datadir}/applications"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(REMOVE_RECURSE "${atbasic_out}")
]])

# Installed for real (no DESTDIR), the desktop's caches learn the new type and
# entry at once, by the script make uninstall runs too; a cache that cannot
# be updated does not fail the install. A package leaves this to the package
# manager's triggers.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    execute_process(COMMAND "${atbasic_scripts}/update-desktop-caches.sh" "${CMAKE_INSTALL_PREFIX}/${atbasic_datadir}")
  endif()
]])
