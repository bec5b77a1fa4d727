# The real comet program through pipes and on a pseudo-terminal: from typed
# elements and from a file to the table, the command line, the ways a run ends.
add_area_tests(cometephemeris_terminal_tests comet_pipe_test.cpp comet_pty_test.cpp)
target_link_libraries(cometephemeris_terminal_tests PRIVATE test_support)
target_compile_definitions(cometephemeris_terminal_tests PRIVATE
  COMETEPHEMERIS_PROGRAM="$<TARGET_FILE:cometephemeris>")
add_dependencies(cometephemeris_terminal_tests cometephemeris)
