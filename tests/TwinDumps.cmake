# Runs two scenario scripts that end with `dump` and checks that their last
# dumps are the same, but for the top-level numbers named in IGNORED.
#   cmake -DRUNNER=... -DDATA=... -DFIRST=A.scn -DSECOND=B.scn
#         "-DIGNORED=clock;pausedTime" -P TwinDumps.cmake
function(last_dump script result)
  execute_process(
    COMMAND ${RUNNER} --data ${DATA} ${script}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${status}\n${errors}")
  endif()
  string(STRIP "${output}" output)
  string(REGEX REPLACE "^.*\n" "" output "${output}")
  foreach(field IN LISTS IGNORED)
    string(REGEX REPLACE "\"${field}\":-?[0-9]+" "\"${field}\":ignored" output "${output}")
  endforeach()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

last_dump(${FIRST} first)
last_dump(${SECOND} second)
if(first STREQUAL "")
  message(FATAL_ERROR "${FIRST} printed no dump")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the dumps differ:\n${FIRST}:\n${first}\n${SECOND}:\n${second}")
endif()
