# Puts the words into the manual page's template (cmake -P, run by the build,
# see manual.cmake): OUT.in with the words and the version, the docs folder
# left to the install, and OUT with that folder too.
cmake_minimum_required(VERSION 3.21)
file(READ "${WORDS}" ATBASIC_WORDS)
string(REGEX REPLACE "\n$" "" ATBASIC_WORDS "${ATBASIC_WORDS}")
set(docdir "${ATBASIC_DOCDIR}")
set(ATBASIC_DOCDIR "@ATBASIC_DOCDIR@")
configure_file("${TEMPLATE}" "${OUT}.in" @ONLY)
set(ATBASIC_DOCDIR "${docdir}")
configure_file("${OUT}.in" "${OUT}" @ONLY)
