# The image control draws in memory only; the forms, the application object and the key mapping
# put it on screen with SDL2.
target_sources(qv_toolkit PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Image.cpp)
target_sources(qv_toolkit_window PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/Application.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Form.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/VirtualKeys.cpp)
