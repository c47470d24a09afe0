# Text on the drawing surface: face choice with fontconfig, metrics and glyphs with FreeType.
target_sources(qv_toolkit PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/CanvasText.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FaceFinder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/GlyphCache.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TextFonts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Utf8.cpp)
