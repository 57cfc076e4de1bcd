# The terminal: console, keyboard and dialogs for a run attached to a terminal.
target_sources(atbasic_system PRIVATE
  src/platform/tty.cpp
  src/platform/display_text.cpp
  src/platform/key_decoder.cpp
  src/platform/key_states.cpp
  src/platform/terminal_console.cpp
  src/platform/line_editor.cpp
  src/platform/screen_mirror.cpp
  src/platform/terminal_keyboard.cpp
  src/platform/terminal_dialogs.cpp
  src/platform/zenity_dialogs.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(atbasic_system PUBLIC Threads::Threads)
# The console mirrors what the program draws with libvterm, to paint it again
# when the terminal's size changes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
target_link_libraries(atbasic_system PRIVATE PkgConfig::VTERM)
