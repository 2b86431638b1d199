# Tools that draw the pictures and the web page's glyphs; not installed.
# The web page's glyph atlas, made from the VGA font by the window's own font
# loader (scripts/web.sh runs it); not installed.
add_executable(brawl_web_glyphs EXCLUDE_FROM_ALL tools/web_glyphs.cpp)
target_link_libraries(brawl_web_glyphs PRIVATE brawl_window)

# The README's picture and the icon, drawn by the window front end itself
# (scripts/window_picture.sh); not installed.
add_executable(brawl_window_picture EXCLUDE_FROM_ALL tools/window_picture.cpp)
target_link_libraries(brawl_window_picture PRIVATE brawl_core brawl_window PkgConfig::ZLIB)
target_compile_definitions(brawl_window_picture PRIVATE
  BRAWL_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
