# The include rules of the table of parts (cmake/parts.cmake), as a script:
#   cmake -DBRAWL_SOURCE_DIR=TREE -DBRAWL_PART_TABLE=build/part_table.cmake -P cmake/include_rules.cmake
# The build runs it on every change of a C++ file, and scripts/lint.sh runs it.
# It refuses, naming the file and line:
#   - an include of a path with "..", anywhere in the tree: a quoted include is
#     looked for first in the including file's own folder, so "../x/y.h" would
#     reach past the include root that is a part's wall;
#   - in a part, an include of a header of a system library (SDL, terminfo,
#     Emscripten, ...) that the table does not let that part use: system
#     headers are found by every part, so the include root cannot stop them;
#   - in a part, a quoted include of a file outside the folders the part may
#     see (tests/ among them), even one that no build of the part compiles:
#     a header that no file of its part includes, a line inside an #ifdef.
# Exits with an error after listing every broken rule.

cmake_minimum_required(VERSION 3.25)
if(NOT BRAWL_SOURCE_DIR OR NOT BRAWL_PART_TABLE)
  message(FATAL_ERROR "include_rules.cmake needs -DBRAWL_SOURCE_DIR=... -DBRAWL_PART_TABLE=...")
endif()
include(${BRAWL_PART_TABLE})

set(include_line "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
set(broken)

function(brawl_read_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The line number of the first line of `file` that holds `text`.
function(brawl_line_of file text out)
  file(STRINGS ${file} all)
  set(number 0)
  foreach(line IN LISTS all)
    math(EXPR number "${number} + 1")
    string(FIND "${line}" "${text}" at)
    if(NOT at EQUAL -1)
      set(${out} ${number} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} 1 PARENT_SCOPE)
endfunction()

macro(brawl_refuse file include why)
  brawl_line_of(${BRAWL_SOURCE_DIR}/${file} "${include}" line_number)
  list(APPEND broken "${file}:${line_number}: ${why}")
endmacro()

# The parts' own files.
set(checked 0)
foreach(part ${BRAWL_PARTS})
  foreach(folder ${BRAWL_PART_${part}_FOLDERS})
    file(GLOB files RELATIVE ${BRAWL_SOURCE_DIR} ${BRAWL_SOURCE_DIR}/${folder}/*.cpp
         ${BRAWL_SOURCE_DIR}/${folder}/*.h)
    foreach(file ${files})
      math(EXPR checked "${checked} + 1")
      brawl_read_includes(${BRAWL_SOURCE_DIR}/${file} lines)
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "${include_line}")
          continue()
        endif()
        set(kind "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_2}")
        if(path MATCHES "(^|/)\\.\\.?(/|$)")
          brawl_refuse(${file} "${path}" "\"${path}\": an include never climbs out of a folder with \"..\" or \".\"; name the header from the tree's root (\"folder/file.h\"), as its part's include root holds it")
          continue()
        endif()
        if(kind STREQUAL "<")
          foreach(library ${BRAWL_SYSTEM_LIBRARIES})
            if(path MATCHES "^(${BRAWL_LIBRARY_${library}_HEADERS})$")
              if(NOT library IN_LIST BRAWL_PART_${part}_USES)
                set(users)
                foreach(other ${BRAWL_PARTS})
                  if(library IN_LIST BRAWL_PART_${other}_USES)
                    list(APPEND users ${other})
                  endif()
                endforeach()
                list(JOIN users ", " users)
                brawl_refuse(${file} "${path}" "<${path}> is a header of ${library}, which the table of parts (cmake/parts.cmake) lets only ${users} use, not ${part}")
              endif()
              break()
            endif()
          endforeach()
          continue()
        endif()
        # A quoted include: a header of a folder the part may see.
        get_filename_component(include_folder "${path}" DIRECTORY)
        if(include_folder STREQUAL "" AND path IN_LIST BRAWL_GENERATED_HEADERS)
          continue()
        endif()
        if(NOT include_folder IN_LIST BRAWL_PART_${part}_VISIBLE)
          set(whose "")
          foreach(other ${BRAWL_PARTS})
            if(include_folder IN_LIST BRAWL_PART_${other}_FOLDERS)
              set(whose " (part ${other})")
            endif()
          endforeach()
          foreach(tree ${BRAWL_OUTSIDE_TREES})
            if(include_folder STREQUAL tree OR include_folder MATCHES "^${tree}/")
              set(whose " (${tree}/ is not the program: a test build gets its hook by a definition or a link seam)")
            endif()
          endforeach()
          set(seen "${BRAWL_PART_${part}_SEEN}")
          if(seen)
            list(JOIN seen ", " seen)
          else()
            set(seen "nothing")
          endif()
          brawl_refuse(${file} "${path}" "\"${path}\"${whose}: part ${part} sees only its own folders and ${seen} (cmake/parts.cmake)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# The trees outside the program: only the rule against "..".
foreach(tree ${BRAWL_OUTSIDE_TREES})
  file(GLOB_RECURSE files RELATIVE ${BRAWL_SOURCE_DIR} ${BRAWL_SOURCE_DIR}/${tree}/*.cpp
       ${BRAWL_SOURCE_DIR}/${tree}/*.h)
  foreach(file ${files})
    math(EXPR checked "${checked} + 1")
    brawl_read_includes(${BRAWL_SOURCE_DIR}/${file} lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "${include_line}" AND CMAKE_MATCH_2 MATCHES "(^|/)\\.\\.?(/|$)")
        brawl_refuse(${file} "${CMAKE_MATCH_2}" "\"${CMAKE_MATCH_2}\": an include never climbs out of a folder with \"..\" or \".\"; name the header from the tree's root")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "include_rules.cmake found no C++ files under ${BRAWL_SOURCE_DIR}")
endif()
if(broken)
  list(JOIN broken "\n" text)
  message(FATAL_ERROR "Include rules broken:\n${text}")
endif()
