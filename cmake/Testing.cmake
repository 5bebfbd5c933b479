# fenlo_add_test(<name> SOURCES ... LIBS ... [THREADED])
# One GoogleTest executable; each case becomes a CTest test. THREADED marks tests
# that CI runs again under ThreadSanitizer.
function(fenlo_add_test name)
  cmake_parse_arguments(T "THREADED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # One label per test: a list here would be split into further property names.
  set(label unit)
  if(T_THREADED)
    set(label threaded)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()
