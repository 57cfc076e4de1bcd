# The manual page, made by the build: packaging/atbasic.1.in with the list of
# statements, built-in words and VKEY's keys that word_reference prints from
# the words' one description. atbasic.1 is the page as installed under the
# configured prefix (man -l atbasic.1 shows it); atbasic.1.in keeps the docs
# folder's placeholder for the install, which knows the prefix it goes under.
include(GNUInstallDirs)
add_executable(word_reference src/driver/word_reference.cpp)
target_include_directories(word_reference PRIVATE ${PROJECT_SOURCE_DIR}/src)

set(ATBASIC_MANUAL ${PROJECT_BINARY_DIR}/atbasic.1)
add_custom_command(OUTPUT ${ATBASIC_MANUAL} ${ATBASIC_MANUAL}.in
  COMMAND word_reference man ${PROJECT_BINARY_DIR}/atbasic-words.man
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/atbasic.1.in
          -DWORDS=${PROJECT_BINARY_DIR}/atbasic-words.man -DOUT=${ATBASIC_MANUAL}
          -DATBASIC_VERSION=${ATBASIC_VERSION} -DATBASIC_DOCDIR=${CMAKE_INSTALL_FULL_DOCDIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/make_manual.cmake
  DEPENDS word_reference ${PROJECT_SOURCE_DIR}/packaging/atbasic.1.in ${PROJECT_SOURCE_DIR}/cmake/make_manual.cmake
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${ATBASIC_MANUAL})
