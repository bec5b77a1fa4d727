# The terminal side of the console: unit tests of the painter, the key source
# and the transcript, and tests that run a small demo program on a
# pseudo-terminal, in tmux and through pipes.
add_executable(terminal_demo terminal_demo.cpp)
target_link_libraries(terminal_demo PRIVATE console)

add_area_tests(terminal_tests
  terminal_keys_test.cpp
  terminal_paint_test.cpp
  terminal_pty_test.cpp
  terminal_tmux_test.cpp
  transcript_test.cpp
)
target_link_libraries(terminal_tests PRIVATE console test_support)
target_compile_definitions(terminal_tests PRIVATE TERMINAL_DEMO="$<TARGET_FILE:terminal_demo>")
add_dependencies(terminal_tests terminal_demo)
