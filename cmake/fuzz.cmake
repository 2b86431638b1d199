if(BRAWL_FUZZ)
  foreach(target fighter_file match)
    add_executable(fuzz_${target} fuzz/${target}_fuzz.cpp tests/support/test_console.cpp)
    target_include_directories(fuzz_${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(fuzz_${target} PRIVATE brawl_core brawl_system)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
  # The other inputs: the terminal's bytes, the command line, the window's
  # events and the font file, each with the library that reads it.
  foreach(pair key_decoder:brawl_terminal command_line:brawl_app window_keys:brawl_window
          font:brawl_window)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 target)
    list(GET pair 1 library)
    add_executable(fuzz_${target} fuzz/${target}_fuzz.cpp)
    target_link_libraries(fuzz_${target} PRIVATE ${library})
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
  # The recording reader alone: it needs nothing of its room but its own file.
  add_executable(fuzz_recording fuzz/recording_fuzz.cpp recording/recording_file.cpp)
  target_include_directories(fuzz_recording PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(fuzz_recording PRIVATE brawl_console)
  target_link_options(fuzz_recording PRIVATE -fsanitize=fuzzer)
endif()
