target_sources(qv_toolkit PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ImageList.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Png.cpp)
