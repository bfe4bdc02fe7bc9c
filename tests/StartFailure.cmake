# The game started where it cannot play: each case must end at once with its
# own exit code and one line on standard error saying why, before any window,
# with nothing on standard output.
#   cmake -DVORN=<program> -DDATA=<data tree> -DCASE=<case> [-DSDL=sdl12-compat]
#         [-DSCRIPT=<util-linux script>] -P StartFailure.cmake
# Cases:
#   no-such-driver  a video driver that does not exist: SDL cannot start, code 1
#                   (sdl12-compat's second try, without sound, does not start
#                   the video either)
#   no-display      no display and no driver chosen: the classic library would
#                   fall back to characters in the terminal, sdl12-compat to
#                   drawing nowhere; code 2
#   no-display-on-a-terminal
#                   the same, started from a terminal (a pseudo-terminal that
#                   SCRIPT opens): the line is all the terminal is sent, so it
#                   stays on the screen, and the terminal is left as it was (no
#                   other screen, no title); code 2
#   no-data         started in an empty folder, the program where no installed
#                   data lies beside it, no --data or VORN_DATA: code 3, naming
#                   the folders searched
# With -DSDL=sdl12-compat the game runs on sdl12-compat from the folder
# VORN_COMPAT_SDL_DIR names (its libSDL-1.2.so.0, SDL2's library beside it or
# one folder up); without that folder the case is skipped.
if(SDL STREQUAL "sdl12-compat")
  if(NOT EXISTS "$ENV{VORN_COMPAT_SDL_DIR}/libSDL-1.2.so.0")
    message(STATUS "skipped: VORN_COMPAT_SDL_DIR names no sdl12-compat")
    return()
  endif()
  set(ENV{LD_LIBRARY_PATH} "$ENV{VORN_COMPAT_SDL_DIR}:$ENV{VORN_COMPAT_SDL_DIR}/..")
  set(CASE_DIR ${CASE}-sdl12-compat)
else()
  set(CASE_DIR ${CASE})
endif()
set(workdir ${CMAKE_CURRENT_BINARY_DIR}/start-failure-${CASE_DIR})
file(REMOVE_RECURSE ${workdir})
file(MAKE_DIRECTORY ${workdir})
set(program ${VORN})
# The player's own files stay out of it.
set(ENV{HOME} ${workdir}/home)
set(ENV{XDG_CONFIG_HOME} ${workdir}/config)
set(ENV{XDG_DATA_HOME} ${workdir}/data-home)
unset(ENV{VORN_DATA})
set(ENV{SDL_AUDIODRIVER} dummy)

if(CASE STREQUAL "no-such-driver")
  file(COPY ${DATA}/ DESTINATION ${workdir})
  set(ENV{SDL_VIDEODRIVER} no-such-driver)
  set(expected_code 1)
  set(expected_errors "^vorn: Couldn't initialize SDL: [^\n]*\n$")
elseif(CASE STREQUAL "no-display" OR CASE STREQUAL "no-display-on-a-terminal")
  file(COPY ${DATA}/ DESTINATION ${workdir})
  unset(ENV{SDL_VIDEODRIVER})
  unset(ENV{DISPLAY})
  # Nor a Wayland compositor for SDL2 to find.
  unset(ENV{WAYLAND_DISPLAY})
  set(ENV{XDG_RUNTIME_DIR} ${workdir})
  set(expected_code 2)
  set(no_display_line "vorn: Couldn't set video mode: no graphical display \\(is DISPLAY set\\?\\)")
  set(expected_errors "^${no_display_line}\n$")
elseif(CASE STREQUAL "no-data")
  file(MAKE_DIRECTORY ${workdir}/bin ${workdir}/play)
  file(COPY ${VORN} DESTINATION ${workdir}/bin)
  get_filename_component(name ${VORN} NAME)
  set(program ${workdir}/bin/${name})
  set(ENV{SDL_VIDEODRIVER} dummy)
  set(expected_code 3)
  set(expected_errors "^vorn: [^\n]*${workdir}/play, ${workdir}/share/games/vorn, ${workdir}/bin/data[^\n]*\n$")
  set(workdir_run ${workdir}/play)
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
if(NOT DEFINED workdir_run)
  set(workdir_run ${workdir})
endif()

# On a terminal standard error and standard output are one stream: all
# that the terminal was sent (execute_process reads a line's carriage
# return and line feed as one line end).
set(errors_name "standard error")
if(CASE STREQUAL "no-display-on-a-terminal")
  if(NOT SCRIPT)
    message(STATUS "skipped: no script program to open a terminal")
    file(REMOVE_RECURSE ${workdir})
    return()
  endif()
  # A terminal that a text-mode driver could draw on.
  set(ENV{TERM} xterm)
  execute_process(COMMAND ${SCRIPT} --quiet --return --command "'${program}'" /dev/null
                  WORKING_DIRECTORY ${workdir_run} INPUT_FILE /dev/null
                  RESULT_VARIABLE code OUTPUT_VARIABLE errors TIMEOUT 30)
  set(output "")
  set(errors_name "what the terminal was sent")
else()
  execute_process(COMMAND ${program} WORKING_DIRECTORY ${workdir_run}
                  RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_VARIABLE output TIMEOUT 30)
endif()
file(REMOVE_RECURSE ${workdir})
if(NOT code EQUAL expected_code)
  message(FATAL_ERROR "exit code ${code}, expected ${expected_code}; ${errors_name} was: ${errors}")
endif()
if(NOT errors MATCHES "${expected_errors}")
  message(FATAL_ERROR "${errors_name} was: ${errors}")
endif()
if(NOT output STREQUAL "")
  message(FATAL_ERROR "standard output was: ${output}")
endif()
