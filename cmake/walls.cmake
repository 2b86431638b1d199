if(BRAWL_TESTS)
  # A game text with a glyph outside code page 437 must stop the build.
  add_test(NAME compile_fail.glyph_outside_code_page
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/compile_fail/glyph_outside_code_page.cpp)
  set_tests_properties(compile_fail.glyph_outside_code_page PROPERTIES
    PASS_REGULAR_EXPRESSION "glyph outside code page 437")

  # The walls between the layers and between the platform's folders: each file
  # below includes a header its library may see, then one it may not, and must
  # fail to build for that header. They build as the library's own files would.
  set(wall_cases
    "game_includes_platform brawl_core platform/terminal/terminal.h"
    "screens_includes_core brawl_scenes core/game.h"
    "window_includes_terminal brawl_window platform/terminal/key_decoder.h"
    "system_includes_window brawl_system platform/window/window.h")
  foreach(case ${wall_cases})
    separate_arguments(case)
    list(GET case 0 name)
    list(GET case 1 library)
    list(GET case 2 header)
    add_library(compile_fail_${name} OBJECT EXCLUDE_FROM_ALL tests/compile_fail/${name}.cpp)
    target_link_libraries(compile_fail_${name} PRIVATE ${library})
    add_test(NAME compile_fail.${name}
      COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target compile_fail_${name})
    string(REPLACE "." "\\." header_pattern ${header})
    set_tests_properties(compile_fail.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header_pattern}['’]? (file not found|: No such file)|${header_pattern}: No such file")
  endforeach()
endif()
