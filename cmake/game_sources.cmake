# The game's sources in two libraries, for the native and the browser build.
#
# talvek_rules: the game state and the rules of every place (each topic.cpp
# of src/sim, estate, cellar, town, events and stats; not its
# topic_screens.cpp). It links without the toolkit and the platform: a rule
# that draws or asks is refused by the linker when the rules' tests link the
# library whole (tests/CMakeLists.txt).
#
# talvek_game: everything else but the program entry: the toolkit and the
# pictures, the saves, the screens, the turn and the program.
file(GLOB RULES_SOURCES CONFIGURE_DEPENDS
  src/state/*.cpp src/sim/*.cpp src/estate/*.cpp src/cellar/*.cpp src/town/*.cpp src/events/*.cpp
  src/stats/*.cpp)
list(FILTER RULES_SOURCES EXCLUDE REGEX "_screens\\.cpp$")
add_library(talvek_rules STATIC ${RULES_SOURCES})
target_include_directories(talvek_rules PUBLIC src)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/save/*.cpp src/turn/*.cpp src/app/*.cpp src/ui/*.cpp src/sim/*.cpp src/estate/*.cpp
  src/cellar/*.cpp src/town/*.cpp src/events/*.cpp src/stats/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${RULES_SOURCES} ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
add_library(talvek_game STATIC ${GAME_SOURCES})
target_include_directories(talvek_game PUBLIC src)
target_link_libraries(talvek_game PUBLIC talvek_rules talvek_platform)
