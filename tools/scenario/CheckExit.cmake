# Runs one scenario script and checks that the runner ends with the expected
# exit status and prints the expected message on standard error.
#   cmake -DRUNNER=... -DDATA=... -DSCRIPT=... -DEXPECTED_STATUS=N
#         -DEXPECTED_MESSAGE=... -P CheckExit.cmake
execute_process(
  COMMAND ${RUNNER} --data ${DATA} ${SCRIPT}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)

if(NOT status STREQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected ${EXPECTED_STATUS}\n"
                      "stdout:\n${output}\nstderr:\n${errors}")
endif()
string(FIND "${errors}" "${EXPECTED_MESSAGE}" found_at)
if(found_at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT}: the message\n  ${EXPECTED_MESSAGE}\nwas not printed; stderr was:\n${errors}")
endif()
