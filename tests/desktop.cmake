# Real-desktop tests: the executable with the real zenity on Xvfb under
# openbox, driven with xdotool (tests/desktop/desktop.py). Each case starts
# its own X server, bus and window manager; they run alone, as a GTK window
# starting up is heavy next to other tests on two cores.
foreach(case choose cancel c_locale fits)
  add_test(NAME desktop_zenity_${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/zenity_dialogs.py $<TARGET_FILE:atbasic> ${case})
  set_tests_properties(desktop_zenity_${case} PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endforeach()

# Terminal emulators on the same kind of desktop: keys held and let go in
# kitty and xterm, a drawing through resizes, and a real movie's window.
foreach(t terminal_keys terminal_screen movie_window)
  add_test(NAME desktop_${t}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${t}.py $<TARGET_FILE:atbasic>)
  set_tests_properties(desktop_${t} PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endforeach()
