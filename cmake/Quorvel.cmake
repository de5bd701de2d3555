# Helpers that keep each module's CMakeLists.txt to a line or two.

# engine_module(<Name> [DEPS targets...])
# Builds engine/<Name>/*.cpp into the shared library engine_<name> (alias Engine::<Name>).
# Components register themselves from static initialisers; a shared library runs them
# when it loads, so a type that only a JSON file names is never dropped by the linker.
function(engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(TOLOWER "${name}" lower)
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^Engine::" AND NOT TARGET ${dep})
      message(WARNING "engine module ${name} skipped: ${dep} is not built yet")
      return()
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  quorvel_whole_list(deps ${ARG_DEPS})
  if(sources)
    add_library(engine_${lower} SHARED ${sources})
    target_include_directories(engine_${lower} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(engine_${lower} PUBLIC ${deps})
  else()
    add_library(engine_${lower} INTERFACE)
    target_include_directories(engine_${lower} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(engine_${lower} INTERFACE ${deps})
  endif()
  add_library(Engine::${name} ALIAS engine_${lower})
endfunction()

# quorvel_whole_list(<out> <libs...>): kept for the callers below. Our libraries are
# shared, so the static initialisers that register component and asset types run
# when a library loads, whatever the link order; nothing needs wrapping any more.
function(quorvel_whole_list out)
  set(${out} ${ARGN} PARENT_SCOPE)
endfunction()

# quorvel_link(<target> <libs...>): links our libraries.
function(quorvel_link target)
  quorvel_whole_list(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()

# quorvel_test(<name> SOURCES... LIBS...): a GoogleTest executable registered with ctest
# test by test, so ctest -j spreads the cases over all cores.
function(quorvel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  foreach(lib IN LISTS ARG_LIBS)
    if(NOT TARGET ${lib})
      message(WARNING "test ${name} skipped: ${lib} is not built yet")
      return()
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  quorvel_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUORVEL_ASSETS_DIR="${QUORVEL_ASSETS_DIR}"
    QUORVEL_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;QUORVEL_DATA_DIR=${CMAKE_BINARY_DIR}/test-output/data/{pid}")
endfunction()

# quorvel_bench(<name> LIBS...): a Google Benchmark program from bench/<name>.cpp.
function(quorvel_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${name}.cpp)
  quorvel_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE QUORVEL_ASSETS_DIR="${QUORVEL_ASSETS_DIR}")
endfunction()
