# Runs a scenario script with a recorder, as the game records its games, into
# a fresh folder, and checks how many replays it kept there.
#   cmake -DRUNNER=... -DDATA=... -DSCRIPT=A.scn -DFOLDER=DIR -DEXPECTED=N -P RecordedReplays.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(
  COMMAND ${RUNNER} --data ${DATA} --replays ${FOLDER} ${SCRIPT}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}\n${errors}")
endif()
file(GLOB replays ${FOLDER}/*.vrnreplay)
list(LENGTH replays count)
if(NOT count EQUAL EXPECTED)
  message(FATAL_ERROR "${count} replays kept in ${FOLDER}, not ${EXPECTED}: ${replays}")
endif()
