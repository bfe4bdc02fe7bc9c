# The same game in WebAssembly: the golden run's frame checksums, checked
# against the file the desktop wrote, and every recorded game of the corpus
# played to its recorded end, by the runner built for the browser under Node.
find_program(NODE node REQUIRED)
# Node's own fetch would ask for the .wasm by URL instead of reading the file.
set(WEB_RUNNER ${NODE} --no-experimental-fetch $<TARGET_FILE:vorn-scenario>)
set(TEST_FOLDER ${CMAKE_SOURCE_DIR}/tests)

add_test(NAME web/scenario/golden-run COMMAND ${WEB_RUNNER} --data ${VORN_DATA_DIR} ${TEST_FOLDER}/scenarios/golden-run.scn)
file(GLOB REPLAYS CONFIGURE_DEPENDS ${TEST_FOLDER}/replays/*.vrnreplay)
foreach(replay ${REPLAYS})
  get_filename_component(name ${replay} NAME_WE)
  add_test(NAME web/replay/${name} COMMAND ${WEB_RUNNER} --data ${VORN_DATA_DIR} --check-replay ${replay})
endforeach()
