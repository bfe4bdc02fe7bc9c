# Installs the build into a scratch folder the way the package does (prefix
# /usr, through DESTDIR) and checks what lands there: the program, the game's
# data holding only sprites/ and sound/, the files the desktop needs, with
# Debian's permissions, and nothing else.
#   cmake -DBUILD=dir -DROOT=scratch -DMETAINFO=name -DICON_SIZES="32;48" -P InstallTree.cmake
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the install failed: ${errors}")
endif()

set(expected
  usr/games/vorn
  usr/share/applications/vorn.desktop
  usr/share/metainfo/${METAINFO}
  usr/share/man/man6/vorn.6.gz
  usr/share/doc/vorn/copyright
  usr/share/doc/vorn/changelog.gz)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/vorn.png)
endforeach()

file(GLOB_RECURSE installed RELATIVE ${ROOT} ${ROOT}/*)
set(beside)
set(data)
foreach(path IN LISTS installed)
  if(path MATCHES "^usr/share/games/vorn/")
    list(APPEND data ${path})
  else()
    list(APPEND beside ${path})
  endif()
endforeach()

list(SORT expected)
list(SORT beside)
if(NOT beside STREQUAL expected)
  message(FATAL_ERROR "installed beside the data:\n  ${beside}\nexpected:\n  ${expected}")
endif()
foreach(kind sprites/.*[.]bmp sprites/.*[.]vrn sound/.*[.]wav sound/.*[.]xm)
  if(NOT data MATCHES "usr/share/games/vorn/${kind}")
    message(FATAL_ERROR "no ${kind} in the installed data")
  endif()
endforeach()
foreach(path IN LISTS data)
  if(NOT path MATCHES "^usr/share/games/vorn/(sprites|sound)/" OR path MATCHES "[.]un$|/highscore[.]vrn$|/ach[.]vrn$")
    message(FATAL_ERROR "not game data: ${path}")
  endif()
endforeach()

# Folders 0755, files 0644, the program 0755.
execute_process(COMMAND find ${ROOT} -mindepth 1 (
                  -type d ! -perm 0755 -o -type f ! -perm 0644 ! -path ${ROOT}/usr/games/vorn -o
                  -path ${ROOT}/usr/games/vorn ! -perm 0755 )
                OUTPUT_VARIABLE wrongModes)
if(NOT wrongModes STREQUAL "")
  message(FATAL_ERROR "wrong permissions:\n${wrongModes}")
endif()
file(REMOVE_RECURSE ${ROOT})
