# Build helpers shared by every layer.

# Warnings for our own code; the sanitizer flags for the asan preset.
add_library(gm_options INTERFACE)
target_compile_options(gm_options INTERFACE -Wall -Wextra)
target_include_directories(gm_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(gm_options INTERFACE GM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(GRAVELMOOR_SANITIZE)
  target_compile_options(gm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(gm_options INTERFACE -fsanitize=address,undefined)
endif()

# gm_add_subdirectories(DIR): adds DIR itself if it has a CMakeLists, else each child folder that has one.
function(gm_add_subdirectories dir)
  set(full ${PROJECT_SOURCE_DIR}/${dir})
  if(EXISTS ${full}/CMakeLists.txt AND NOT full STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    add_subdirectory(${full})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${full}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${child} AND EXISTS ${PROJECT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${child})
    endif()
  endforeach()
endfunction()

# gm_library(NAME SOURCES ... DEPS ...): a static library of one layer, sources globbed from its folder.
function(gm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC gm_options ${ARG_DEPS})
endfunction()

# gm_test(NAME SOURCES ... LIBS ...): one GoogleTest binary of one module.
function(gm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gm_options ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# gm_bench(NAME SOURCES ... LIBS ...): one Google Benchmark binary.
function(gm_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gm_options ${ARG_LIBS} benchmark::benchmark)
endfunction()
