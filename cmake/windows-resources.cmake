# atbasic.exe's resources: the icon, drawn at build time by
# packaging/make_icon.py, and the version resource from VERSION.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(NOT ATBASIC_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VERSION must be MAJOR.MINOR.PATCH, not '${ATBASIC_VERSION}'")
endif()
set(ATBASIC_VERSION_MAJOR ${CMAKE_MATCH_1})
set(ATBASIC_VERSION_MINOR ${CMAKE_MATCH_2})
set(ATBASIC_VERSION_PATCH ${CMAKE_MATCH_3})

set(ATBASIC_ICON ${CMAKE_CURRENT_BINARY_DIR}/atbasic.ico)
add_custom_command(OUTPUT ${ATBASIC_ICON}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/make_icon.py ${ATBASIC_ICON}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/make_icon.py
  COMMENT "Drawing atbasic.ico")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/atbasic.rc.in ${CMAKE_CURRENT_BINARY_DIR}/atbasic.rc @ONLY)
# The version is read from VERSION when CMake runs: a new one reconfigures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/VERSION)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/atbasic.rc PROPERTIES OBJECT_DEPENDS ${ATBASIC_ICON})
target_sources(atbasic PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/atbasic.rc)
