# Starts the game with a video driver that does not exist: it must say so on
# standard error and end with exit code 1.
set(workdir ${CMAKE_CURRENT_BINARY_DIR}/start-failure)
file(REMOVE_RECURSE ${workdir})
file(COPY ${DATA}/ DESTINATION ${workdir})
set(ENV{SDL_VIDEODRIVER} no-such-driver)
set(ENV{SDL_AUDIODRIVER} dummy)
# The player's own settings file stays out of it.
set(ENV{XDG_CONFIG_HOME} ${workdir}/config)
execute_process(COMMAND ${VORN} WORKING_DIRECTORY ${workdir}
                RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 30)
file(REMOVE_RECURSE ${workdir})
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, expected 1")
endif()
if(NOT errors MATCHES "^Couldn't initialize SDL: ")
  message(FATAL_ERROR "standard error was: ${errors}")
endif()
