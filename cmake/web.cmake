# The game in a web page, built with Emscripten (emcmake cmake; scripts/web.sh
# does it all): the same game libraries as the machine's, the page's front end
# (platform/web), and of the machine's platform only the data files' reader and
# the time of day, which Emscripten's C library gives as the system's does. The
# page, the script and the wasm, the glyph atlas and gameplay.dat go to site/.
set(BRAWL_WEB_GLYPHS "" CACHE FILEPATH "The glyph atlas made by brawl_web_glyphs")
if(NOT EXISTS "${BRAWL_WEB_GLYPHS}")
  message(FATAL_ERROR "The web page needs the glyph atlas: -DBRAWL_WEB_GLYPHS=FILE "
                      "(scripts/web.sh makes it with brawl_web_glyphs)")
endif()

# Every part of the page is compiled for size (after the build type's -O3).
add_compile_options(-Oz -flto)
add_link_options(-flto)
add_library(brawl_web_system STATIC platform/system/data_files.cpp platform/system/steady_clock.cpp)
target_include_directories(brawl_web_system PUBLIC ${layer_roots}/system)
target_link_libraries(brawl_web_system PUBLIC brawl_console)

brawl_make_parts(page)
target_include_directories(brawl_scenes PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(brawl_web PUBLIC brawl_web_system)
brawl_header_checks(page)

# The app's command line, --check (every modding/data_check* file) and what
# --replay reads and plays a recording with, as the program has them.
file(GLOB web_check_sources CONFIGURE_DEPENDS modding/data_check*.cpp)
add_executable(brawlomatic app/entry/web_main.cpp app/command_line.cpp recording/replay_random.cpp
                           recording/recording_file.cpp recording/checked_recording.cpp
                           recording/headless_replay.cpp recording/session_keys.cpp
                           recording/replay_steering.cpp
                           recording/whole_write.cpp recording/share_link_text.cpp
                           ${web_check_sources})
target_link_libraries(brawlomatic PRIVATE brawl_entry)
# The usage text names the installed data folder as the program built with
# the default prefix does (Emscripten's own prefix is its sysroot).
set(BRAWL_WEB_INSTALLED_DATA_DIR /usr/local/share/brawlomatic CACHE STRING
  "The installed data folder the page's usage text names")
target_compile_definitions(brawlomatic PRIVATE BRAWL_VERSION="${PROJECT_VERSION}"
  BRAWL_INSTALLED_DATA_DIR="${BRAWL_WEB_INSTALLED_DATA_DIR}")
target_link_libraries(brawlomatic PRIVATE brawl_core brawl_web)
# Asyncify lets the game's waits yield to the page; the page's script reaches
# the file system to hand the game a fighter file.
# Built for size: the page arrives over the network, and -Oz here (with
# binaryen's wasm-opt, which emcc runs at -Oz too) costs the game no frame.
target_link_options(brawlomatic PRIVATE -Oz -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS
  -sINCOMING_MODULE_JS_API=preRun,print,printErr,onAbort -sMALLOC=emmalloc)

# Binaryen's wasm-opt once more over the linked wasm, until it stops shrinking
# (emcc's own pass stops after one round): some KiB fewer to send.
find_program(BRAWL_WASM_OPT wasm-opt)
if(BRAWL_WASM_OPT)
  add_custom_command(TARGET brawlomatic POST_BUILD
    COMMAND ${BRAWL_WASM_OPT} -Oz --converge --enable-bulk-memory --enable-sign-ext
            --enable-mutable-globals $<TARGET_FILE_DIR:brawlomatic>/brawlomatic.wasm
            -o $<TARGET_FILE_DIR:brawlomatic>/brawlomatic.wasm
    VERBATIM)
endif()

set(site ${CMAKE_CURRENT_BINARY_DIR}/site)
set(site_files
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/index.html
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page.js
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/offline.js
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/share.js
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/manifest.webmanifest
  ${CMAKE_CURRENT_SOURCE_DIR}/data/gameplay.dat)
# Copied on every build, so that a change to the page alone reaches site/ too.
add_custom_target(brawl_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:brawlomatic>/brawlomatic.js
          $<TARGET_FILE_DIR:brawlomatic>/brawlomatic.wasm ${site_files} ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${BRAWL_WEB_GLYPHS} ${site}/vga-glyphs.bin
  DEPENDS brawlomatic VERBATIM)
set_target_properties(brawlomatic PROPERTIES SUFFIX ".js")
