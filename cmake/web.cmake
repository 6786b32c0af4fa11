# The browser build (emcmake cmake): the same game code compiled to
# WebAssembly with the browser backend of src/platform/web instead of SDL,
# the picture files of a native build packed in, and the page around it.
# TALVEK_PICTURES_DIR names the TALVEK directory of a native build; only its
# picture folders are packed, never a save played there.
set(TALVEK_PICTURES_DIR "${CMAKE_SOURCE_DIR}/build/TALVEK" CACHE PATH "Picture files to pack")
if(NOT EXISTS ${TALVEK_PICTURES_DIR}/EGAVGA/L1.LBM)
  message(FATAL_ERROR "No picture files in ${TALVEK_PICTURES_DIR}: build the native game first")
endif()

# The page is fetched over the network: its code is built for size, which
# makes the program a fifth smaller (and quicker to compile in the browser)
# and leaves the game as fast as a player can tell.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-Oz)
  add_link_options(-Oz)
endif()

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/platform/headless/*.cpp
     src/platform/web/*.cpp)
# The browser's screenshots are written without libpng; its backend is built
# in, no window module is loaded.
list(REMOVE_ITEM PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/png_writer.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/window_module.cpp)
add_library(talvek_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(talvek_platform PUBLIC src)
include(cmake/font.cmake)

include(cmake/game_sources.cmake)
target_compile_definitions(talvek_game PRIVATE TALVEK_DATA_DIR="/TALVEK")

# Debian's emscripten finds its JavaScript modules (acorn) where Debian puts
# them, whichever node runs the link step.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
add_executable(talvek src/app/main.cpp)
target_link_libraries(talvek PRIVATE talvek_game)
set(web_link_options
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,callMain,addRunDependency,removeRunDependency -sENVIRONMENT=web
  "SHELL:--preload-file ${TALVEK_PICTURES_DIR}/EGAVGA@/TALVEK/EGAVGA"
  "SHELL:--preload-file ${TALVEK_PICTURES_DIR}/HERCULES@/TALVEK/HERCULES")
target_link_options(talvek PRIVATE ${web_link_options})
# Everything a web host serves is made in build-web/site: the program, its
# data, the page, the app manifest and icons, the service worker that keeps
# them for offline play, and gzip and brotli copies of each text file.
set(TALVEK_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(talvek PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TALVEK_SITE})

set(page_files index.html page.js manifest.webmanifest)
foreach(page_file ${page_files})
  configure_file(web/${page_file} ${TALVEK_SITE}/${page_file} COPYONLY)
endforeach()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_files)
foreach(size 192 512)
  add_custom_command(OUTPUT ${TALVEK_SITE}/icon-${size}.png
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${CMAKE_SOURCE_DIR}/desktop/talvek.svg
            -o ${TALVEK_SITE}/icon-${size}.png
    DEPENDS ${CMAKE_SOURCE_DIR}/desktop/talvek.svg VERBATIM)
  list(APPEND icon_files icon-${size}.png)
endforeach()

find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
set(site_files ${page_files} talvek.js talvek.wasm talvek.data ${icon_files})
list(TRANSFORM site_files PREPEND ${TALVEK_SITE}/ OUTPUT_VARIABLE site_paths)
list(FILTER site_paths EXCLUDE REGEX "/talvek\\.(js|wasm|data)$")
add_custom_command(OUTPUT ${TALVEK_SITE}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${TALVEK_SITE} "-DFILES=${site_files}"
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js -DGZIP=${GZIP} -DBROTLI=${BROTLI}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS talvek ${site_paths} ${CMAKE_SOURCE_DIR}/web/service-worker.js
          ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  VERBATIM)
add_custom_target(talvek_site ALL DEPENDS ${TALVEK_SITE}/service-worker.js)
