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

install(TARGETS brawlomatic RUNTIME DESTINATION ${BRAWL_INSTALL_GAMEDIR})
# The modules are opened, not run: not executable, as Debian asks of libraries.
install(TARGETS brawl_audio_module brawl_window_module LIBRARY DESTINATION ${module_dir}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES data/gameplay.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/brawlomatic)
install(FILES ${installed_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md LICENSE docs/copyright ${installed_changelog}
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The window: a desktop entry that starts it, and its icon drawn from the game's glyphs.
install(FILES data/brawlomatic.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/brawlomatic.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brawlomatic)
set(CPACK_PACKAGE_VENDOR "The Brawlomatic authors")
set(BRAWL_PACKAGE_MAINTAINER "The Brawlomatic authors <brawlomatic@example.org>"
  CACHE STRING "Who the Debian package names as its maintainer")
set(CPACK_PACKAGE_CONTACT "${BRAWL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "two-player fighting game in which the fights play themselves")
# One paragraph, its lines short enough for an 80-column terminal.
set(CPACK_PACKAGE_DESCRIPTION [=[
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
# The window's VGA font; the libraries come from shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-pc")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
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
  set_tests_properties(install.man_page install.cmake_install install.debian_package
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS install)
endif()
