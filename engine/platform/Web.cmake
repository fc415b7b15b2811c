# The engine's build settings in the browser (emscripten): WebGL 2 and the browser's own APIs
# through html5.h and JavaScript, threads as web workers (the picture decoders and the host's
# reward timer), C++ exceptions caught (the particle loader reports bad files by them). Debian
# ships stb as headers plus a desktop library, so the web build compiles the stb code itself
# (WebStb.cpp) from copies of the headers; the particle loader reads its XML through a small
# stand-in for pugixml in platform/web.
set(_pelorin_web_include ${CMAKE_BINARY_DIR}/web-include)
foreach(header stb_image.h stb_image_write.h stb_truetype.h)
  configure_file(/usr/include/stb/${header} ${_pelorin_web_include}/${header} COPYONLY)
endforeach()
target_include_directories(engine PUBLIC ${_pelorin_web_include} ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)

set(PELORIN_WEB_FLAGS -pthread -fexceptions)
target_compile_options(engine PUBLIC ${PELORIN_WEB_FLAGS})
target_link_options(engine PUBLIC ${PELORIN_WEB_FLAGS} -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=6
                    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
                    -sINITIAL_MEMORY=268435456 -lidbfs.js)
# Same names for the host's classes as on the desktop (the JNI names are not used here).
include(${CMAKE_CURRENT_SOURCE_DIR}/host/Host.cmake)

# The stb code is third-party: its own warnings are not ours to fix.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/render/WebStb.cpp PROPERTIES COMPILE_OPTIONS -w)
