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

if(BRAWL_TESTS)
  # Every wall of the table of parts (cmake/parts.cmake): for each part, and for
  # each folder of every part it must not see, a file of the part includes one
  # of its own headers and then a header of that folder, with the part's own
  # flags, and must fail on the second (cmake/compile_fail_check.cmake). The web
  # page's front end is compiled by em++ where Emscripten is installed.
  find_program(BRAWL_EMXX em++)
  get_property(parts GLOBAL PROPERTY BRAWL_PARTS)
  set(first_header_of)
  foreach(part ${parts})
    get_property(folders GLOBAL PROPERTY BRAWL_PART_${part}_FOLDERS)
    foreach(folder ${folders})
      file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
           ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
      list(SORT headers)
      if(headers)
        list(GET headers 0 header)
        string(MAKE_C_IDENTIFIER ${folder} folder_id)
        set(first_header_${folder_id} ${header})
      endif()
    endforeach()
  endforeach()
  foreach(part ${parts})
    get_property(folders GLOBAL PROPERTY BRAWL_PART_${part}_FOLDERS)
    get_property(seen GLOBAL PROPERTY BRAWL_PART_${part}_SEEN)
    get_property(module GLOBAL PROPERTY BRAWL_PART_${part}_MODULE)
    get_property(on GLOBAL PROPERTY BRAWL_PART_${part}_ON)
    set(own_header)
    foreach(folder ${folders})
      string(MAKE_C_IDENTIFIER ${folder} folder_id)
      if(NOT own_header AND first_header_${folder_id})
        set(own_header ${first_header_${folder_id}})
      endif()
    endforeach()
    if(NOT own_header)
      continue()  # a part of programs alone: nothing includes it
    endif()
    set(flags_file ${CMAKE_CURRENT_BINARY_DIR}/walls/${part}.flags)
    set(compiler ${CMAKE_CXX_COMPILER})
    set(environment)
    if(machine IN_LIST on)
      if(module)
        set(target brawl_${part}_code)
      else()
        set(target brawl_${part})
      endif()
      file(GENERATE OUTPUT ${flags_file} CONTENT
        "$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>\n$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,|>\n$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>,|>\n")
    else()
      # A part of the page alone: its include root, as the page's build has it.
      file(WRITE ${flags_file} "${layer_roots}/${part}\n\n-fexceptions\n")
      if(BRAWL_EMXX)
        set(compiler ${BRAWL_EMXX})
        set(environment "NODE_PATH=/usr/share/nodejs")
      endif()
    endif()
    foreach(other ${parts})
      if(other STREQUAL part OR other IN_LIST seen)
        continue()
      endif()
      get_property(other_folders GLOBAL PROPERTY BRAWL_PART_${other}_FOLDERS)
      foreach(folder ${other_folders})
        string(MAKE_C_IDENTIFIER ${folder} folder_id)
        if(NOT first_header_${folder_id})
          continue()
        endif()
        set(name compile_fail.part.${part}.${folder_id})
        add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DCOMPILER=${compiler}
          -DFLAGS_FILE=${flags_file} -DOWN_HEADER=${own_header}
          -DFORBIDDEN_HEADER=${first_header_${folder_id}}
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/walls/${part}.${folder_id}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/compile_fail_check.cmake)
        set_tests_properties(${name} PROPERTIES LABELS walls)
        if(environment)
          set_tests_properties(${name} PROPERTIES ENVIRONMENT ${environment})
        endif()
      endforeach()
    endforeach()
  endforeach()
endif()

if(BRAWL_TESTS)
  # Forbidden includes planted one at a time in a scratch copy of the tree.
  add_test(NAME walls.planted_includes COMMAND bash
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/walls/planted_includes_test.sh ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CXX_COMPILER} ${BRAWL_EMXX})
  set_tests_properties(walls.planted_includes PROPERTIES LABELS walls TIMEOUT 300
                       ENVIRONMENT "NODE_PATH=/usr/share/nodejs")
endif()
