# Regenerates the models into OUT and compares every file with the committed one in COMMITTED.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "modelgen failed (${code})")
endif()
file(GLOB fresh RELATIVE ${OUT} ${OUT}/*.glb)
file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/*.glb)
list(SORT fresh)
list(SORT committed)
if(NOT fresh STREQUAL committed)
  message(FATAL_ERROR "data/models holds ${committed}, the generator writes ${fresh}; "
                      "run: modelgen data/models")
endif()
foreach(name IN LISTS fresh)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "data/models/${name} differs from what the generator writes; "
                        "run: modelgen data/models")
  endif()
endforeach()
