# What the native build and the browser build share: the game's sources and its four programs.

# The .cpp files of the given folders, for this build. A file named web_NAME.cpp is the browser's
# own version of NAME.cpp, or a part that only the browser has: the browser build takes it in
# place of NAME.cpp, and the native build leaves it out. This is the one place that chooses.
function(voidfall_sources out)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(browser_sources ${sources})
  list(FILTER browser_sources INCLUDE REGEX "/web_[^/]*\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/web_[^/]*\\.cpp$")
  if(EMSCRIPTEN)
    foreach(browser_source IN LISTS browser_sources)
      get_filename_component(folder ${browser_source} DIRECTORY)
      get_filename_component(name ${browser_source} NAME)
      string(REGEX REPLACE "^web_" "" native_name ${name})
      list(REMOVE_ITEM sources ${folder}/${native_name})
    endforeach()
    list(APPEND sources ${browser_sources})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The platform layer, a library of its own that its tests use alone.
voidfall_sources(VOIDFALL_PLATFORM_SOURCES platform)
# The whole game compiles once into a library; each program adds only app/main.cpp, its entry.
voidfall_sources(VOIDFALL_GAME_SOURCES render rules audio controls bodies level replay app)
list(REMOVE_ITEM VOIDFALL_GAME_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp)
set(VOIDFALL_MAIN_SOURCE ${PROJECT_SOURCE_DIR}/app/main.cpp)

# The two libraries; each build links them with what its SDL needs.
add_library(voidfall_platform STATIC ${VOIDFALL_PLATFORM_SOURCES})
target_include_directories(voidfall_platform PUBLIC ${PROJECT_SOURCE_DIR})
# The display-loss handler finds the X library at run time.
target_link_libraries(voidfall_platform PUBLIC ${CMAKE_DL_LIBS})
add_library(voidfall_game STATIC ${VOIDFALL_GAME_SOURCES})
target_link_libraries(voidfall_game PUBLIC voidfall_platform)
# A recording names the game's version that made it.
target_compile_definitions(voidfall_game PRIVATE
  VOIDFALL_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  VOIDFALL_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  VOIDFALL_VERSION_PATCH=${PROJECT_VERSION_PATCH})

# The four programs, which differ only in the game state they start in (named as in
# rules/state_numbers.h), a row each: program, start state, the title of its page in a browser.
set(VOIDFALL_PROGRAM_TABLE
  "voidfall|kStateMission2|Mission 2"
  "voidfall_escape|kStateEscape|Escape"
  "voidfall_outposts|kStateMission1|Mission 1"
  "voidfall_arcade|kStateArcade|Arcade Mode")

# voidfall_add_program(ROW PROGRAM_VAR TITLE_VAR): the program of one row of the table, built from
# its entry and the game library, starting in its own state; its name and title are handed back.
function(voidfall_add_program row program_var title_var)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 program)
  list(GET row 1 start_state)
  list(GET row 2 title)
  add_executable(${program} ${VOIDFALL_MAIN_SOURCE})
  target_compile_definitions(${program} PRIVATE VOIDFALL_START_STATE=${start_state})
  target_link_libraries(${program} PRIVATE voidfall_game)
  set(${program_var} ${program} PARENT_SCOPE)
  set(${title_var} "${title}" PARENT_SCOPE)
endfunction()
