# A program carried inside another as one of its resources. The carrying source embeds
# a copy of the program (CARRY_FILE, installer/common/CarriedFile.h) from the path named
# by the macro `define`; the copy sits at a fixed place in the build tree and the source
# is rebuilt whenever the carried program changes.
function(fenlo_carry_program target source program define)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${program}.carried)
  add_custom_command(OUTPUT ${copy}
                     COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${copy}
                     DEPENDS ${program}
                     COMMENT "${program}, carried by ${target}")
  set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${copy})
  target_sources(${target} PRIVATE ${source})
  target_compile_definitions(${target} PRIVATE ${define}="${copy}")
endfunction()
