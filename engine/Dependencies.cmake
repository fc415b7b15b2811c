# Extra libraries linked into the engine. Each block belongs to one part of the engine.

# --- storage, audio and particles: SDL2_mixer for sound, pugixml for particle files
pkg_check_modules(PELORIN_SDL2_MIXER REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
pkg_check_modules(PELORIN_PUGIXML REQUIRED IMPORTED_TARGET pugixml)
target_link_libraries(engine PUBLIC PkgConfig::PELORIN_SDL2_MIXER PkgConfig::PELORIN_PUGIXML)
# --- end storage, audio and particles

# --- host calls: Java host classes, JDK, stb_image_write, the JVM test
include(${CMAKE_CURRENT_SOURCE_DIR}/host/Host.cmake)

# --- rendering and the window: SDL2 (window, GL context, input), SDL2_ttf (labels), the GL headers
# (functions are looked up through SDL at run time), stb_image / stb_image_write (libstb)
pkg_check_modules(PELORIN_RENDER REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf gl stb)
target_link_libraries(engine PUBLIC PkgConfig::PELORIN_RENDER)
# --- end rendering and the window
