# fenlo_add_test(<name> SOURCES ... LIBS ... [THREADED] [FILE_PATHS] [LONG])
# One GoogleTest executable; each case becomes a CTest test, or with
# FENLO_WHOLE_TEST_PROGRAMS the program is one test: under the sanitizers starting a
# process costs more than most cases, so CI runs each program once. THREADED marks tests
# that CI runs again under ThreadSanitizer; the target `threaded_tests` builds just
# those programs (and what they load), so that tree builds nothing else. FILE_PATHS runs
# the program again on each of the file layer's fallback paths (FENLO_WIN32_FILES), its
# cases named with the path's suffix. LONG labels a test too long for every run (`long`):
# `make test` and CI leave it out, `ctest -L long` runs it.
add_custom_target(threaded_tests)
option(FENLO_WHOLE_TEST_PROGRAMS "One CTest test per test program" OFF)

# GoogleTest's headers, precompiled once for every test program: most programs are one or
# two units, and these headers were much of each unit's compile time. Their host is a
# program because the test programs compile as position-independent executables, an
# option the precompiled header must share.
add_executable(fenlo_test_pch ${PROJECT_SOURCE_DIR}/tests/support/PrecompiledHost.cpp)
target_link_libraries(fenlo_test_pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
target_precompile_headers(fenlo_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Without its build time in the header ccache can reuse the units compiled with it.
  target_compile_options(fenlo_test_pch PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endif()

function(fenlo_add_test name)
  cmake_parse_arguments(T "THREADED;FILE_PATHS;LONG" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Each test source parses GoogleTest's and the standard library's headers and
  # instantiates their templates anew; compiled eight at a time, they do so once per
  # eight, which more than halves the sanitizer trees' compile time.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_precompile_headers(${name} REUSE_FROM fenlo_test_pch)
  target_link_libraries(${name} PRIVATE ${T_LIBS} fenlo_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # One label per test: a list here would be split into further property names.
  set(label unit)
  set(prefix "")
  if(T_THREADED)
    set(label threaded)
    add_dependencies(threaded_tests ${name})
  endif()
  if(T_LONG)
    set(label long)
    # A long program may hold the cases of a sampled one: under their names alone the
    # sampled cases would take its label too, and be left out with it.
    set(prefix long/)
  endif()
  set(paths "")
  if(T_FILE_PATHS)
    set(paths plain no-ring)
  endif()
  if(FENLO_WHOLE_TEST_PROGRAMS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${label})
    foreach(path IN LISTS paths)
      add_test(NAME ${name}/${path} COMMAND ${name})
      set_tests_properties(${name}/${path} PROPERTIES LABELS ${label} ENVIRONMENT FENLO_WIN32_FILES=${path})
    endforeach()
  else()
    # Cases are named by their name generators; printed parameter values would put
    # raw bytes into the names.
    gtest_discover_tests(${name} NO_PRETTY_VALUES TEST_PREFIX "${prefix}" PROPERTIES LABELS ${label}
                         DISCOVERY_TIMEOUT 60)
    foreach(path IN LISTS paths)
      gtest_discover_tests(${name} NO_PRETTY_VALUES TEST_PREFIX "${prefix}" TEST_SUFFIX /${path} DISCOVERY_TIMEOUT 60
                           PROPERTIES LABELS ${label} ENVIRONMENT FENLO_WIN32_FILES=${path})
    endforeach()
  endif()
endfunction()

# fenlo_add_long_test(<program> <GoogleTest filter>): the cases the filter names run
# again with their loops whole (tests/support/LongLoops.h) as the test
# <program>.long, labelled `long`, which CI leaves out (ctest -LE long).
function(fenlo_add_long_test program filter)
  add_test(NAME ${program}.long COMMAND ${program} --gtest_filter=${filter})
  set_tests_properties(${program}.long PROPERTIES LABELS long ENVIRONMENT FENLO_FULL_LOOPS=1)
endfunction()
