if(BRAWL_BENCHMARKS)
  find_package(benchmark REQUIRED)
  # bench/google: the Google Benchmark measures, one program.
  file(GLOB bench_sources CONFIGURE_DEPENDS bench/google/*.cpp)
  add_executable(brawl_bench ${bench_sources})
  target_link_libraries(brawl_bench PRIVATE brawl_app brawl_audio brawl_window benchmark::benchmark)
  # The game on a pseudo-terminal, measured from outside (scripts/bench.sh runs
  # it with the game and the bare timer loop beside it).
  # bench/pty: that program, the screen it reads back and the bound it holds.
  file(GLOB pty_bench_sources CONFIGURE_DEPENDS bench/pty/*.cpp)
  add_executable(brawl_pty_bench ${pty_bench_sources})
  target_link_libraries(brawl_pty_bench PRIVATE brawl_terminal brawl_system util)
  target_include_directories(brawl_pty_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB timer_loop_sources CONFIGURE_DEPENDS bench/timer_loop/*.cpp)
  add_executable(brawl_timer_loop ${timer_loop_sources})
  target_link_libraries(brawl_timer_loop PRIVATE brawl_system)
  target_compile_definitions(brawl_bench PRIVATE BRAWL_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
endif()
