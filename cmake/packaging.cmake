# ---- Install and package -------------------------------------------------
# Laid out as Debian's own terminal games are: the program, its data under
# share/, a man page in section 6, the licence and the README with the docs.
find_program(GZIP_PROGRAM gzip)
set(man_page ${CMAKE_CURRENT_SOURCE_DIR}/docs/brawlomatic.6)
if(GZIP_PROGRAM)
  # Installed compressed, as man finds it and Debian asks; -n keeps the
  # package the same from one build to the next.
  add_custom_command(OUTPUT brawlomatic.6.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${man_page} > brawlomatic.6.gz
    DEPENDS ${man_page} VERBATIM)
  add_custom_target(brawl_man_page ALL DEPENDS brawlomatic.6.gz)
  set(installed_man_page ${CMAKE_CURRENT_BINARY_DIR}/brawlomatic.6.gz)
else()
  set(installed_man_page ${man_page})
endif()
set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/docs/changelog)
if(GZIP_PROGRAM)
  add_custom_command(OUTPUT changelog.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${changelog} > changelog.gz
    DEPENDS ${changelog} VERBATIM)
  add_custom_target(brawl_changelog ALL DEPENDS changelog.gz)
  set(installed_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
else()
  set(installed_changelog ${changelog})
endif()
# Whatever builds the program (scripts/play.sh builds that target alone) also
# makes the compressed pages the install copies.
if(GZIP_PROGRAM)
  add_dependencies(brawlomatic brawl_man_page brawl_changelog)
endif()

# Two parts, one build: the game for the terminal (component game, the
# package brawlomatic), and its sound and window modules, which load SDL
# (component sdl, the package brawlomatic-sdl). Without the second the game
# plays silently and --window names the package.
set(BRAWL_SDL_PACKAGE brawlomatic-sdl)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
install(TARGETS brawlomatic RUNTIME DESTINATION ${BRAWL_INSTALL_GAMEDIR} COMPONENT game)
# The modules are opened, not run: not executable, as Debian asks of libraries.
install(TARGETS brawl_audio_module brawl_window_module LIBRARY DESTINATION ${module_dir}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ COMPONENT sdl)
install(FILES data/gameplay.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/brawlomatic COMPONENT game)
install(FILES ${installed_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES README.md LICENSE docs/copyright ${installed_changelog}
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  # The package of the modules carries its own copyright and changelog, as
  # every Debian package does.
  install(FILES docs/copyright ${installed_changelog}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${BRAWL_SDL_PACKAGE} COMPONENT sdl)
  # Built with fortified functions asked for (the README's hardening recipe),
  # the window module still has none: every call that could take one (the
  # memcpy and memset of its vectors, the read of its signal pipe) is to a
  # buffer whose size the compiler proves enough, and lintian counts that as
  # not fortified. Said where the flags do ask for it, and only then.
  if("${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE}" MATCHES "-D_FORTIFY_SOURCE=[1-9]")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/lintian-overrides/${BRAWL_SDL_PACKAGE}
      "# Fortification asked for; no call of the module needs it.\n"
      "${BRAWL_SDL_PACKAGE}: hardening-no-fortify-functions "
      "[usr/lib/*/brawlomatic/brawlomatic-window.so]\n")
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lintian-overrides/${BRAWL_SDL_PACKAGE}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT sdl)
  endif()
  # The build that makes the packages names, where a module is missing, the one that has it.
  target_compile_definitions(brawl_system PRIVATE BRAWL_MODULES_PACKAGE="${BRAWL_SDL_PACKAGE}")
endif()
# The window: a desktop entry that starts it by the installed program's path
# (a desktop's PATH may lack /usr/games), and its icon at the sizes desktops
# ask for, drawn from the game's glyphs (scripts/window_picture.sh).
set(installed_program ${CMAKE_INSTALL_PREFIX}/${BRAWL_INSTALL_GAMEDIR}/brawlomatic)
configure_file(data/brawlomatic.desktop.in brawlomatic.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/brawlomatic.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/brawlomatic-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME brawlomatic.png COMPONENT game)
endforeach()

# --version names the licence where the install puts it (its test checks the text).
target_compile_definitions(brawl_app PUBLIC
  BRAWL_INSTALLED_LICENCE="${CMAKE_INSTALL_FULL_DOCDIR}/LICENSE")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brawlomatic)
set(CPACK_PACKAGE_VENDOR "The Brawlomatic authors")
set(BRAWL_PACKAGE_MAINTAINER "The Brawlomatic authors <brawlomatic@example.org>"
  CACHE STRING "Who the Debian package names as its maintainer")
set(BRAWL_HOMEPAGE "https://brawlomatic.example.org/"
  CACHE STRING "The project's home page, the Debian packages' Homepage field")
set(CPACK_PACKAGE_CONTACT "${BRAWL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRAWL_HOMEPAGE}")
# Each package's description is its summary line, then one paragraph, its
# lines short enough for an 80-column terminal. (No package-wide summary:
# cpack would put it above both.)
set(game_summary "two-player fighting game in which the fights play themselves")
set(about_the_game [=[
Brawlomatic is a fighting game on an 80x25 colour text screen drawn with
the glyphs of the IBM PC. Two players share one keyboard and only choose
who fights, from a roster of 23 stick-figure fighters. Then the match plays
itself: weighted random exchanges, attack strings flying across the screen,
square-wave beeps, knockouts and scripted finishing moves. The fighters come
from a plain text file that players may edit.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# One package per component, from the one build.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game sdl)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME brawlomatic)
set(CPACK_DEBIAN_SDL_PACKAGE_NAME ${BRAWL_SDL_PACKAGE})
# The game: its libraries from shlibdeps (the C and C++ runtimes, terminfo);
# the sound and the window come recommended.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "${BRAWL_SDL_PACKAGE} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "${game_summary}\n${about_the_game}")
# The modules: SDL2 and SDL2_ttf from shlibdeps, the window's VGA font, and
# the game that opens them.
set(CPACK_DEBIAN_SDL_PACKAGE_DEPENDS "brawlomatic (= ${PROJECT_VERSION}), fonts-pc")
set(CPACK_DEBIAN_SDL_DESCRIPTION [=[
sound and window for the Brawlomatic fighting game
The game's square-wave sound through SDL2, and its window, drawn as the
PC's VGA text mode in the VGA font of fonts-pc (brawlomatic --window). The
game in the terminal needs neither: without this package it plays
silently, and --window says which package to install.]=])
configure_file(cmake/package_checks.cmake.in package_checks.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package_checks.cmake)
include(CPack)

if(BRAWL_TESTS)
  # The man page, the install and the package, as a user and a packager meet
  # them. The install and package tests configure and build trees of their own.
  add_test(NAME install.man_page
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/man_page_test.sh
            ${man_page} $<TARGET_FILE:brawlomatic> ${PROJECT_VERSION})
  set(install_scratch ${CMAKE_CURRENT_BINARY_DIR}/install-tests)
  add_test(NAME install.cmake_install
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/install_test.sh
            ${CMAKE_CURRENT_SOURCE_DIR} ${install_scratch}/cmake-install
            -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  add_test(NAME install.debian_package
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/package_test.sh
            ${CMAKE_CURRENT_SOURCE_DIR} ${install_scratch}/debian-package
            -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  # The release files, made twice: the same bytes both times.
  add_test(NAME install.release_files
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/release_test.sh
            ${CMAKE_CURRENT_SOURCE_DIR} ${install_scratch}/release)
  set_tests_properties(install.man_page install.cmake_install install.debian_package
    install.release_files PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS install)
endif()
