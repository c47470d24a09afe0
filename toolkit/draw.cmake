target_sources(qv_toolkit PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Bitmap.cpp)
