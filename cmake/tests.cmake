# The tests: unit tests, the game in a real terminal and window, the web page in Chromium.
if(BRAWL_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
  add_library(brawl_test_support STATIC ${support_sources})
  # The test Console reads data files the way the game does: through the
  # system library, which holds no terminal and no sound.
  target_link_libraries(brawl_test_support PUBLIC brawl_core brawl_system GTest::gtest)
  target_include_directories(brawl_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)

  # The game's tests link the game alone: no terminal, no sound library.
  file(GLOB_RECURSE game_test_sources CONFIGURE_DEPENDS
    tests/console/*_test.cpp tests/stage/*_test.cpp tests/core/*_test.cpp tests/screens/*_test.cpp
    tests/match/*_test.cpp tests/finishers/*_test.cpp)
  add_executable(brawl_tests ${game_test_sources})
  target_link_libraries(brawl_tests PRIVATE brawl_test_support brawl_core GTest::gtest_main)
  target_compile_definitions(brawl_tests PRIVATE
    BRAWL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
    BRAWL_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(brawl_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

  # The platform's and the app's own tests.
  file(GLOB_RECURSE platform_test_sources CONFIGURE_DEPENDS tests/platform/*_test.cpp tests/app/*_test.cpp
    tests/recording/*_test.cpp tests/modding/*_test.cpp)
  # The strict bound on a frame's bytes lives with the benchmark, which holds the game against it.
  add_executable(brawl_platform_tests ${platform_test_sources} bench/pty/strict_bound.cpp)
  target_link_libraries(brawl_platform_tests PRIVATE brawl_test_support brawl_app brawl_audio
                        brawl_web_keys GTest::gtest_main)
  target_include_directories(brawl_platform_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(brawl_platform_tests PRIVATE
    BRAWL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
    BRAWL_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(brawl_platform_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

  # The window front end, on SDL's offscreen video driver and software renderer.
  file(GLOB_RECURSE window_test_sources CONFIGURE_DEPENDS tests/window/*_test.cpp)
  add_executable(brawl_window_tests ${window_test_sources})
  # brawl_app for the replay of a recording in the window.
  target_link_libraries(brawl_window_tests PRIVATE brawl_test_support brawl_window brawl_app GTest::gtest_main)
  target_compile_definitions(brawl_window_tests PRIVATE
    BRAWL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
    BRAWL_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(brawl_window_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS window
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy")

  # For the terminal tests alone: the game with every exchange tied and slowed,
  # so that a match rolls for seconds without a wait. tests/e2e/endless_ties.cpp
  # defines the session's draws and clock (app/played_ports.h) in place of the
  # program's own definitions, which the linker then leaves out.
  add_executable(brawlomatic_endless_ties app/entry/main.cpp tests/e2e/endless_ties.cpp)
  target_link_libraries(brawlomatic_endless_ties PRIVATE brawl_entry)
  brawl_module_host(brawlomatic_endless_ties)
  # For the terminal tests alone: the game looking for its sound under a name
  # no module has, as where the module or SDL is missing.
  add_executable(brawlomatic_no_sound_module app/entry/main.cpp)
  target_link_libraries(brawlomatic_no_sound_module PRIVATE brawl_entry)
  target_compile_definitions(brawlomatic_no_sound_module PRIVATE
    BRAWL_SOUND_MODULE_FILE="brawlomatic-no-such-sound.so")
  brawl_module_host(brawlomatic_no_sound_module)

  # Tells how the game ended, by a signal or an exit, which its status cannot.
  add_executable(brawl_how_it_ended tests/e2e/how_it_ended.cpp)

  # The game as a player meets it: the built program in tmux at 80x25.
  file(GLOB e2e_scripts CONFIGURE_DEPENDS tests/e2e/*_test.sh)
  foreach(script ${e2e_scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME e2e.${name} COMMAND bash ${script} $<TARGET_FILE:brawlomatic> ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(TEST e2e.${name} PROPERTY ENVIRONMENT
      BRAWL_ENDLESS_TIES_GAME=$<TARGET_FILE:brawlomatic_endless_ties>
      BRAWL_NO_SOUND_MODULE_GAME=$<TARGET_FILE:brawlomatic_no_sound_module>
      BRAWL_HOW_IT_ENDED=$<TARGET_FILE:brawl_how_it_ended>)
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 300 LABELS e2e)
    # The same on the terminal types players have most (the window's test
    # draws in no terminal; the recording's casts are composed for one type).
    if(name STREQUAL "window_test" OR name STREQUAL "recording_test" OR name STREQUAL "share_link_test")
      continue()
    endif()
    foreach(type xterm-256color screen-256color linux xterm)
      add_test(NAME e2e.${name}.${type} COMMAND bash ${script} $<TARGET_FILE:brawlomatic> ${CMAKE_CURRENT_SOURCE_DIR})
      set_tests_properties(e2e.${name}.${type} PROPERTIES TIMEOUT 300 LABELS e2e
                           ENVIRONMENT "BRAWL_E2E_TERM=${type};BRAWL_HOW_IT_ENDED=$<TARGET_FILE:brawl_how_it_ended>")
    endforeach()
  endforeach()

  # The window in a real X server (Xvfb): skipped, with a message, where Xvfb,
  # xdotool or ImageMagick is missing. Xvfb runs no window manager, so a small
  # helper asks the window to close as one would.
  pkg_check_modules(X11 IMPORTED_TARGET x11)
  if(X11_FOUND AND TEST e2e.window_test)
    add_executable(brawl_close_window tests/e2e/close_window.cpp)
    target_link_libraries(brawl_close_window PRIVATE PkgConfig::X11)
    set_property(TEST e2e.window_test APPEND PROPERTY ENVIRONMENT
      BRAWL_CLOSE_WINDOW=$<TARGET_FILE:brawl_close_window>)
  endif()
  if(TEST e2e.window_test)
    set_tests_properties(e2e.window_test PROPERTIES SKIP_RETURN_CODE 77 LABELS "e2e;window")
    set_property(TEST e2e.window_test APPEND PROPERTY ENVIRONMENT
      LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/window_lsan_suppressions.txt:print_suppressions=0)
  endif()
endif()

if(BRAWL_TESTS)
  # The web page in headless Chromium (tests/web): skipped, with a message,
  # where Chromium, its driver, Selenium or the built page is missing. The null
  # backend's screens for the same keys are what the page must show.
  add_executable(brawl_null_screens tools/null_screens.cpp)
  target_link_libraries(brawl_null_screens PRIVATE brawl_app)
  set(BRAWL_WEB_SITE ${CMAKE_CURRENT_SOURCE_DIR}/build-web/site CACHE PATH
    "The built web page (scripts/web.sh) that the web tests load")
  file(GLOB web_tests CONFIGURE_DEPENDS tests/web/*_test.py)
  foreach(script ${web_tests})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME web.${name} COMMAND /usr/bin/python3 ${script} ${BRAWL_WEB_SITE}
             $<TARGET_FILE:brawl_null_screens> ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(web.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS web
                         RESOURCE_LOCK chromium)
  endforeach()
endif()
