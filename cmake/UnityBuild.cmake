# fenlo_unity_build(<target>)
# Compiles a library's sources a dozen at a time as one unit: most of a small file's
# compile time is the headers it shares with its neighbours, the more so under the
# sanitizers. A unit holds files of one folder only, so that a file added to a folder
# moves the unit boundaries of that folder alone, and file-local names need to differ
# only from their folder's.
function(fenlo_unity_build target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  fenlo_precompile_std(${target})
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR unit "${count_${key}} / 12")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${key}_${unit})
  endforeach()
endfunction()

# The standard headers the libraries' units share, precompiled once for all of them: about
# a third of a unit's compile time under the sanitizers. Not in the fuzz tree, whose
# libraries differ in their instrumentation; check-tidy.sh configures its tree without
# precompiled headers, as it never builds them.
if(NOT FENLO_FUZZ)
  add_library(fenlo_std_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/StdHeaders.cpp)
  target_precompile_headers(fenlo_std_pch PRIVATE <algorithm> <array> <atomic> <chrono> <cmath>
    <condition_variable> <cstdint> <cstdio> <cstring> <filesystem> <fstream> <functional> <map>
    <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread> <unordered_map>
    <utility> <vector>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(fenlo_std_pch PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# fenlo_precompile_std(<target>): a library's units read the standard headers precompiled.
# A library that hides its symbols compiles with other settings than the header's.
function(fenlo_precompile_std target)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(TARGET fenlo_std_pch AND NOT visibility)
    target_precompile_headers(${target} REUSE_FROM fenlo_std_pch)
  endif()
endfunction()
