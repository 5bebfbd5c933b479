# Precompiled headers: most of a compile here is spent parsing the C++20 standard
# library and GoogleTest, not our code. Two shared precompiled headers cover that:
# one for libraries (built -fPIC) and one for test programs (built -fPIE, with
# GoogleTest); GCC refuses a precompiled header built with the other setting.
# fenlo_precompile_targets() gives them to every target with enough sources, so the
# source folders' CMakeLists.txt need not know about it. The option FENLO_PCH switches them.
option(FENLO_PCH "Use precompiled headers" OFF)

set(FENLO_PCH_STD
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint>
    <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional> <map> <memory>
    <mutex> <optional> <sstream> <string> <string_view> <thread> <utility> <vector>)
set(FENLO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# Targets with fewer C++ sources than this compile faster without one.
set(FENLO_PCH_MIN_SOURCES 3)

function(fenlo_pch_producers)
  set(dir ${CMAKE_BINARY_DIR}/pch)
  file(WRITE ${dir}/empty.cpp "")
  file(WRITE ${dir}/main.cpp "int main() { return 0; }\n")
  add_library(fenlo_pch_lib OBJECT ${dir}/empty.cpp)
  target_precompile_headers(fenlo_pch_lib PRIVATE ${FENLO_PCH_STD})
  add_executable(fenlo_pch_test ${dir}/main.cpp)
  target_link_libraries(fenlo_pch_test PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(fenlo_pch_test PRIVATE ${FENLO_PCH_STD} ${FENLO_PCH_TEST})
endfunction()

function(fenlo_cxx_source_count target out)
  get_target_property(sources ${target} SOURCES)
  set(n 0)
  foreach(source ${sources})
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

function(fenlo_precompile_directory dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    if(target MATCHES "^fenlo_pch_")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    fenlo_cxx_source_count(${target} count)
    if(count LESS FENLO_PCH_MIN_SOURCES)
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND "GTest::gtest" IN_LIST links)
      target_precompile_headers(${target} REUSE_FROM fenlo_pch_test)
    elseif(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      target_precompile_headers(${target} REUSE_FROM fenlo_pch_lib)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    fenlo_precompile_directory(${subdir})
  endforeach()
endfunction()

# Call once, after every source folder has been added.
function(fenlo_precompile_targets)
  if(NOT FENLO_PCH)
    return()
  endif()
  fenlo_pch_producers()
  fenlo_precompile_directory(${CMAKE_SOURCE_DIR})
endfunction()
