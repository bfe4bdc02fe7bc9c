# cmake -DGZIP=gzip -DINPUT=file -DOUTPUT=file.gz -P Gzip.cmake
# Packs a file as Debian wants its manual pages and changelogs: the best
# compression and no name or time stamp in the header, so the same text
# always gives the same bytes.
execute_process(COMMAND ${GZIP} -9nc ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip could not pack ${INPUT}")
endif()
