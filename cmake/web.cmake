# The browser build (emcmake cmake): the same game code compiled to
# WebAssembly with the browser backend of src/platform/web instead of SDL,
# the picture files of a native build packed in, and the page around it.
# TALVEK_PICTURES_DIR names the TALVEK directory of a native build; only its
# picture folders are packed, never a save played there.
set(TALVEK_PICTURES_DIR "${CMAKE_SOURCE_DIR}/build/TALVEK" CACHE PATH "Picture files to pack")
if(NOT EXISTS ${TALVEK_PICTURES_DIR}/EGAVGA/L1.LBM)
  message(FATAL_ERROR "No picture files in ${TALVEK_PICTURES_DIR}: build the native game first")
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

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/core/*.cpp src/ui/*.cpp src/sim/*.cpp src/estate/*.cpp src/cellar/*.cpp
  src/town/*.cpp src/events/*.cpp src/stats/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/src/core/main.cpp)
add_library(talvek_game STATIC ${GAME_SOURCES})
target_include_directories(talvek_game PUBLIC src)
target_link_libraries(talvek_game PUBLIC talvek_platform)
target_compile_definitions(talvek_game PRIVATE TALVEK_DATA_DIR="/TALVEK")

# Debian's emscripten finds its JavaScript modules (acorn) where Debian puts
# them, whichever node runs the link step.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
add_executable(talvek src/core/main.cpp)
target_link_libraries(talvek PRIVATE talvek_game)
set(web_link_options
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,callMain,addRunDependency,removeRunDependency -sENVIRONMENT=web
  "SHELL:--preload-file ${TALVEK_PICTURES_DIR}/EGAVGA@/TALVEK/EGAVGA"
  "SHELL:--preload-file ${TALVEK_PICTURES_DIR}/HERCULES@/TALVEK/HERCULES")
target_link_options(talvek PRIVATE ${web_link_options})
set_target_properties(talvek PROPERTIES SUFFIX ".js")

# The page and its script beside the program.
foreach(page_file index.html page.js)
  configure_file(web/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
