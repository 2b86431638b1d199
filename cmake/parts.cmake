# The table of parts: every layer, room and front end of the program, declared
# once. Everything else about the walls between them comes from this table:
# each part's include root (build/layers/NAME, which holds links to the folders
# it may see and no others), its library and what it links, the compile-fail
# check of every pair of parts that must not see each other, the check that
# compiles each header alone in its own part, and the include rules that the
# build refuses (cmake/include_rules.cmake). A folder holding C++ files that
# this table does not name stops the configure.
#
#   brawl_part(NAME FOLDERS folder... [SEES part...] [USES library...]
#              [MODULE file] [PROGRAMS] [ON machine|page...])
#     FOLDERS   the folders whose *.cpp make the part (each folder alone: a
#               subfolder is a part of its own)
#     SEES      the parts it may include, and what they see in turn; arrows
#               point down only, so a part names only parts declared above it
#     USES      the system libraries whose headers it may include and which it
#               links (a library's headers are refused everywhere else)
#     MODULE    built as a module that the program opens with dlopen (and as a
#               static library for the tests and tools); a part that sees it
#               gets its headers, never its library
#     PROGRAMS  each *.cpp is a program's main(): no library, the build names
#               the programs (CMakeLists.txt, cmake/web.cmake)
#     ON        which builds make it: the machine's (the default) and the web
#               page's (Emscripten)
#
#   brawl_system_library(NAME HEADERS regex [LINK target...])
#     HEADERS   what may follow "#include <" for this library
#     LINK      what a part that uses it links (none: the headers alone, the
#               library itself opened at run time)

brawl_system_library(sdl2_ttf HEADERS "SDL2/SDL_ttf\\.h" LINK PkgConfig::SDL2_TTF)
brawl_system_library(sdl2 HEADERS "SDL2/.*|SDL\\.h" LINK PkgConfig::SDL2)
brawl_system_library(tinfo HEADERS "term\\.h|curses\\.h|ncurses\\.h|termcap\\.h|ncurses/.*"
                     LINK PkgConfig::TINFO)
brawl_system_library(x11 HEADERS "X11/.*")
brawl_system_library(dl HEADERS "dlfcn\\.h" LINK ${CMAKE_DL_LIBS})
brawl_system_library(threads HEADERS "pthread\\.h" LINK Threads::Threads)
brawl_system_library(emscripten HEADERS "emscripten\\.h|emscripten/.*")
# Share links: raw deflate, and the SHA-256 that names the shipped fighters.
brawl_system_library(zlib HEADERS "zlib\\.h" LINK PkgConfig::ZLIB)
brawl_system_library(nettle HEADERS "nettle/.*" LINK PkgConfig::NETTLE)

# The game: what a player sees and hears, on every front end.
brawl_part(console FOLDERS console ON machine page)
brawl_part(stage FOLDERS stage SEES console ON machine page)
brawl_part(scenes FOLDERS screens match finishers SEES stage ON machine page)
brawl_part(core FOLDERS core SEES scenes ON machine page)
# The platform: the only code that touches the operating system.
brawl_part(system FOLDERS platform/system SEES console USES threads dl)
brawl_part(terminal FOLDERS platform/terminal SEES system USES tinfo)
brawl_part(audio FOLDERS platform/audio SEES system USES sdl2 MODULE brawlomatic-sound)
brawl_part(window FOLDERS platform/window SEES system USES sdl2 sdl2_ttf x11 dl
           MODULE brawlomatic-window)
brawl_part(web FOLDERS platform/web SEES system USES emscripten ON page)
# The rooms above the game: recordings and casts, the modders' tools, and the
# app that wires a session (it reaches the sound and the window through their
# modules), with the programs' entry points in a folder of their own.
brawl_part(recording FOLDERS recording SEES core terminal USES zlib nettle)
brawl_part(modding FOLDERS modding SEES recording)
brawl_part(app FOLDERS app SEES modding audio window)
brawl_part(entry FOLDERS app/entry SEES app web PROGRAMS ON machine page)

# What is not the program: its tests, benchmarks, tools and fuzz targets, each
# tree built by its own file under cmake/ and free to see any part.
brawl_outside_trees(tests bench tools fuzz)
