# The real ephemeris program on a terminal: end to end in tmux, on a
# pseudo-terminal and through pipes, and the ways a run can end.
add_area_tests(ephemeris_terminal_tests
  terminal_bytes_test.cpp
  terminal_e2e_test.cpp
  terminal_fault_test.cpp
  terminal_job_test.cpp
  terminal_paint_session_test.cpp
)
target_link_libraries(ephemeris_terminal_tests PRIVATE ephemeris_core test_support)
target_compile_definitions(ephemeris_terminal_tests PRIVATE
  EPHEMERIS_PROGRAM="$<TARGET_FILE:ephemeris>"
  EPHEMERIS_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/tests/fixtures/klein-2020")
add_dependencies(ephemeris_terminal_tests ephemeris)
