# The same game in WebAssembly: the golden run's frame checksums, checked
# against the file the desktop wrote, and every recorded game of the corpus
# played to its recorded end, by the runner built for the browser under Node.
find_program(NODE node REQUIRED)
# Node's own fetch would ask for the .wasm by URL instead of reading the file.
set(WEB_RUNNER ${NODE} --no-experimental-fetch $<TARGET_FILE:vorn-scenario>)
set(TEST_FOLDER ${CMAKE_SOURCE_DIR}/tests)

# The same checksums with calm flashes, and a round's flash shown calmly:
# the calm image is made in WebAssembly too, and never enters the frame.
foreach(script golden/golden-run golden/golden-run-with-flashes-reduced scoring/round-end-flash-shown-calmly-when-asked)
  add_test(NAME web/scenario/${script}
           COMMAND ${WEB_RUNNER} --data ${VORN_DATA_DIR} ${TEST_FOLDER}/scenarios/${script}.scn)
endforeach()
file(GLOB REPLAYS CONFIGURE_DEPENDS ${TEST_FOLDER}/replays/*.vrnreplay)
foreach(replay ${REPLAYS})
  get_filename_component(name ${replay} NAME_WE)
  add_test(NAME web/replay/${name} COMMAND ${WEB_RUNNER} --data ${VORN_DATA_DIR} --check-replay ${replay})
endforeach()

# The page in Debian's headless Chromium, against the desktop runner's title.
set(VORN_DESKTOP_RUNNER "" CACHE FILEPATH "The desktop build's vorn-scenario, which draws the title the page must show")
find_program(CHROMIUM chromium)
if(CHROMIUM AND VORN_DESKTOP_RUNNER)
  add_test(NAME web/page/title-shown-and-return-starts-a-game
           COMMAND ${TEST_FOLDER}/web/page-test.sh ${VORN_DESKTOP_RUNNER} ${VORN_DATA_DIR} ${VORN_PAGE_FOLDER} ${CHROMIUM})
  # The shortest recorded game of the corpus, watched four times as fast;
  # a game played in the page, checked by the desktop's runner.
  add_test(NAME web/page/replays-desktop-to-page-and-page-to-desktop
           COMMAND ${NODE} ${TEST_FOLDER}/web/replay-test.js ${CHROMIUM} ${VORN_PAGE_FOLDER}
                   ${TEST_FOLDER}/replays/game-over-clear-column-plus-column.vrnreplay ${VORN_DESKTOP_RUNNER}
                   ${VORN_DATA_DIR})
  # A phone played by touch and its buttons; the fit in a 1080p window and
  # full screen, with the pointer and a whole factor exact; a setting kept
  # across a reload right after it changed.
  add_test(NAME web/page/phone-played-by-touch-in-portrait-and-landscape
           COMMAND ${NODE} ${TEST_FOLDER}/web/touch-test.js ${CHROMIUM} ${VORN_PAGE_FOLDER})
  add_test(NAME web/page/fit-to-a-1080p-window-and-full-screen-sharp
           COMMAND ${NODE} ${TEST_FOLDER}/web/fit-test.js ${CHROMIUM} ${VORN_PAGE_FOLDER})
  add_test(NAME web/page/setting-kept-across-a-reload-right-after-it
           COMMAND ${NODE} ${TEST_FOLDER}/web/kept-test.js ${CHROMIUM} ${VORN_PAGE_FOLDER})
  # Served by Python's plain static server, as a player would serve it: the
  # first visit's bytes, the manifest and favicon, a new build's cache and
  # the start without the network; and each failure's message.
  add_test(NAME web/page/loads-small-installs-and-starts-offline
           COMMAND ${NODE} ${TEST_FOLDER}/web/load-test.js ${CHROMIUM} ${VORN_PAGE_FOLDER})
  add_test(NAME web/page/each-failure-leaves-one-message
           COMMAND ${NODE} ${TEST_FOLDER}/web/failures-test.js ${CHROMIUM} ${VORN_PAGE_FOLDER})
  # Served by the desktop build's board server at /play/ (skipped where that
  # build has no server): a verified game watched from its board entry's
  # link, a replay of another server refused, nothing outside the folder.
  get_filename_component(VORN_DESKTOP_BUILD ${VORN_DESKTOP_RUNNER} DIRECTORY)
  add_test(NAME web/page/board-game-watched-from-the-servers-page
           COMMAND ${NODE} ${TEST_FOLDER}/web/served-test.js ${CHROMIUM} ${VORN_PAGE_FOLDER} ${VORN_DESKTOP_BUILD})
  set_tests_properties(web/page/board-game-watched-from-the-servers-page PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(web/page/title-shown-and-return-starts-a-game
                       web/page/board-game-watched-from-the-servers-page
                       web/page/replays-desktop-to-page-and-page-to-desktop
                       web/page/phone-played-by-touch-in-portrait-and-landscape
                       web/page/fit-to-a-1080p-window-and-full-screen-sharp
                       web/page/setting-kept-across-a-reload-right-after-it
                       web/page/loads-small-installs-and-starts-offline web/page/each-failure-leaves-one-message
                       PROPERTIES TIMEOUT 240)
  # The longest starts first, so that the others run beside it.
  set_tests_properties(web/page/replays-desktop-to-page-and-page-to-desktop PROPERTIES COST 1000)
endif()

add_test(NAME web/page/size-limits COMMAND ${TEST_FOLDER}/web/size-limits.sh ${VORN_PAGE_FOLDER})
