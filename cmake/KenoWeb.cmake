# Settings of the browser build (configured with Emscripten's toolchain, see docs/web.md).

if(KENO_BUILD_TESTS OR KENO_BUILD_BENCH)
  message(FATAL_ERROR "the browser build has no tests or benchmarks: configure it with "
                      "-DKENO_BUILD_TESTS=OFF -DKENO_BUILD_BENCH=OFF (the web preset does)")
endif()

set(KENO_WEB_DEPS "" CACHE PATH "prefix of the web libraries, as printed by tools/web/deps.sh")
if(NOT EXISTS "${KENO_WEB_DEPS}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "pass -DKENO_WEB_DEPS=<the prefix printed by tools/web/deps.sh>")
endif()
# Emscripten's sysroot holds a stub SDL2 config that would win over the built libraries.
set(SDL2_DIR "${KENO_WEB_DEPS}/lib/cmake/SDL2")
set(SDL2_image_DIR "${KENO_WEB_DEPS}/lib/cmake/SDL2_image")
set(SDL2_ttf_DIR "${KENO_WEB_DEPS}/lib/cmake/SDL2_ttf")
set(SDL2_mixer_DIR "${KENO_WEB_DEPS}/lib/cmake/SDL2_mixer")

set(KENO_WEB_OUTPUT_DIR "${PROJECT_BINARY_DIR}/web" CACHE PATH "where the page and its files go")
set(KENO_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "folder of the DejaVu fonts")

# SimpleIni is one header; the host's include folder cannot be searched by the browser build (its
# C library headers would shadow Emscripten's), so the header alone is copied into the build.
find_path(SIMPLEINI_HOST_DIR SimpleIni.h PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
configure_file("${SIMPLEINI_HOST_DIR}/SimpleIni.h" "${PROJECT_BINARY_DIR}/simpleini/SimpleIni.h"
               COPYONLY)
add_library(simpleini INTERFACE)
target_include_directories(simpleini SYSTEM INTERFACE "${PROJECT_BINARY_DIR}/simpleini")
