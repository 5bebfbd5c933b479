# fenlo_precompile_libraries(<folder>...): each library defined in these folders (and
# their subfolders) reads the standard headers that nearly all its files include from
# one precompiled header instead of parsing them again for every file, which is most
# of a file's compile time. Libraries of a few files skip it: building the header
# would cost them more than it saves.
set(FENLO_PRECOMPILED_HEADERS
    <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstring> <functional> <map> <memory> <mutex>
    <optional> <set> <sstream> <string> <string_view> <unordered_map> <vector>)
set(FENLO_PRECOMPILE_MIN_SOURCES 8)

function(fenlo_precompile_libraries)
  foreach(folder ${ARGN})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      get_target_property(sources ${target} SOURCES)
      list(LENGTH sources count)
      if(type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$" AND count GREATER_EQUAL FENLO_PRECOMPILE_MIN_SOURCES)
        target_precompile_headers(${target} PRIVATE ${FENLO_PRECOMPILED_HEADERS})
      endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    if(subfolders)
      fenlo_precompile_libraries(${subfolders})
    endif()
  endforeach()
endfunction()
