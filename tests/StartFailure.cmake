# The game started where it cannot play: each case must end at once with its
# own exit code and one line on standard error saying why, before any window.
#   cmake -DVORN=<program> -DDATA=<data tree> -DCASE=<case> [-DSDL=sdl12-compat]
#         -P StartFailure.cmake
# Cases:
#   no-such-driver  a video driver that does not exist: SDL cannot start, code 1
#                   (sdl12-compat's second try, without sound, does not start
#                   the video either)
#   no-display      no display and no driver chosen: the classic library would
#                   fall back to characters in the terminal, sdl12-compat to
#                   drawing nowhere; code 2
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
elseif(CASE STREQUAL "no-display")
  file(COPY ${DATA}/ DESTINATION ${workdir})
  unset(ENV{SDL_VIDEODRIVER})
  unset(ENV{DISPLAY})
  # Nor a Wayland compositor for SDL2 to find.
  unset(ENV{WAYLAND_DISPLAY})
  set(ENV{XDG_RUNTIME_DIR} ${workdir})
  set(expected_code 2)
  set(expected_errors "^vorn: Couldn't set video mode: no graphical display \\(is DISPLAY set\\?\\)\n$")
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

execute_process(COMMAND ${program} WORKING_DIRECTORY ${workdir_run}
                RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_VARIABLE output TIMEOUT 30)
file(REMOVE_RECURSE ${workdir})
if(NOT code EQUAL expected_code)
  message(FATAL_ERROR "exit code ${code}, expected ${expected_code}; standard error was: ${errors}")
endif()
if(NOT errors MATCHES "${expected_errors}")
  message(FATAL_ERROR "standard error was: ${errors}")
endif()
# SDL's text-mode driver sets up the terminal on standard output before the
# game can tell which driver it got; only the other cases keep it empty.
if(NOT CASE STREQUAL "no-display" AND NOT output STREQUAL "")
  message(FATAL_ERROR "standard output was: ${output}")
endif()
