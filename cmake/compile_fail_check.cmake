# One wall of the table of parts, as a test (cmake/walls.cmake makes one for
# every pair of parts that must not see each other):
#   cmake -DCOMPILER=... -DFLAGS_FILE=... -DOWN_HEADER=... -DFORBIDDEN_HEADER=... -DWORK=...
#         -P cmake/compile_fail_check.cmake
# A file of the part includes one of its own headers, then one of the other
# part's. With the part's own flags the first alone must compile (so the wall is
# not a broken command line), and the pair must fail on the other part's header.
cmake_minimum_required(VERSION 3.25)
foreach(input COMPILER FLAGS_FILE OWN_HEADER FORBIDDEN_HEADER WORK)
  if(NOT ${input})
    message(FATAL_ERROR "compile_fail_check.cmake needs -D${input}=...")
  endif()
endforeach()

# The flags file holds the part's include folders, then its definitions, then
# its compile options, each list on a line of its own.
file(STRINGS ${FLAGS_FILE} flag_lines)
list(GET flag_lines 0 includes)
list(LENGTH flag_lines count)
set(definitions "")
set(options "")
if(count GREATER 1)
  list(GET flag_lines 1 definitions)
endif()
if(count GREATER 2)
  list(GET flag_lines 2 options)
endif()
string(REPLACE "|" ";" includes "${includes}")
string(REPLACE "|" ";" definitions "${definitions}")
string(REPLACE "|" ";" options "${options}")
set(flags -std=c++20 -fsyntax-only)
foreach(folder ${includes})
  list(APPEND flags -I${folder})
endforeach()
foreach(definition ${definitions})
  list(APPEND flags -D${definition})
endforeach()
foreach(option ${options})
  if(option MATCHES "^-f(exceptions|no-exceptions)$|^-D|^-I")
    list(APPEND flags ${option})
  endif()
endforeach()
set(COMPILER_LAUNCH ${COMPILER})
separate_arguments(COMPILER_LAUNCH)

file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/own.cpp "#include \"${OWN_HEADER}\"\n")
execute_process(COMMAND ${COMPILER_LAUNCH} ${flags} ${WORK}/own.cpp
                RESULT_VARIABLE own_result OUTPUT_VARIABLE own_output ERROR_VARIABLE own_output)
if(NOT own_result EQUAL 0)
  message(FATAL_ERROR "The part's own header ${OWN_HEADER} does not compile with its flags, "
                      "so this wall would prove nothing:\n${own_output}")
endif()

file(WRITE ${WORK}/wall.cpp "#include \"${OWN_HEADER}\"\n#include \"${FORBIDDEN_HEADER}\"\n")
execute_process(COMMAND ${COMPILER_LAUNCH} ${flags} ${WORK}/wall.cpp
                RESULT_VARIABLE wall_result OUTPUT_VARIABLE wall_output ERROR_VARIABLE wall_output)
string(REPLACE "." "\\." header_pattern "${FORBIDDEN_HEADER}")
if(wall_result EQUAL 0)
  message(FATAL_ERROR "${FORBIDDEN_HEADER} compiles in a part that must not see it")
endif()
if(NOT wall_output MATCHES "${header_pattern}['’]?(: No such file| file not found)")
  message(FATAL_ERROR "The file including ${FORBIDDEN_HEADER} failed, but not because the "
                      "header is out of sight:\n${wall_output}")
endif()
message(STATUS "${FORBIDDEN_HEADER} is out of sight, as it must be")
