# The two guide programs on a terminal: in tmux and on a pseudo-terminal.
add_area_tests(guides_terminal_tests terminal_test.cpp)
target_link_libraries(guides_terminal_tests PRIVATE test_support)
target_compile_definitions(guides_terminal_tests PRIVATE
  PLANETGUIDE_PROGRAM="$<TARGET_FILE:planetguide>"
  COMETGUIDE_PROGRAM="$<TARGET_FILE:cometguide>")
add_dependencies(guides_terminal_tests planetguide cometguide)
