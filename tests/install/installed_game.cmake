# Installs the build into a fresh prefix and plays the installed binary headless from an unrelated folder.
# Run with -DBUILD_DIR=... -DWORK_DIR=...
foreach(v BUILD_DIR WORK_DIR)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

foreach(f bin/lullen share/applications/lullen.desktop share/icons/hicolor/scalable/apps/lullen.svg
          share/icons/hicolor/256x256/apps/lullen.png share/lullen/assets/library
          share/lullen/assets/strings share/lullen/services/consent)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB sounds ${prefix}/share/lullen/sounds/*.wav)
if(NOT sounds)
  message(FATAL_ERROR "no generated sounds installed in share/lullen/sounds")
endif()

# The icon is a real 256 x 256 PNG: the signature, then the IHDR width and height.
file(READ ${prefix}/share/icons/hicolor/256x256/apps/lullen.png head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d4948445200000100" OR NOT head MATCHES "00000100$")
  message(FATAL_ERROR "the icon is no 256 x 256 PNG: ${head}")
endif()
file(STRINGS ${prefix}/share/applications/lullen.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=lullen")
  message(FATAL_ERROR "the desktop entry starts \"${exec}\", not lullen")
endif()

# The installed binary names its own data, not the source or build tree's.
execute_process(COMMAND ${prefix}/bin/lullen --version WORKING_DIRECTORY ${elsewhere}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REAL_PATH ${prefix} real_prefix)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^lullen [0-9]"
   OR NOT out MATCHES "assets: ${real_prefix}/share/lullen/assets\n"
   OR NOT out MATCHES "sounds: ${real_prefix}/share/lullen/sounds\n")
  message(FATAL_ERROR "lullen --version (${rc}) said:\n${out}${err}")
endif()

set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{SDL_VIDEODRIVER} dummy)
unset(ENV{LULLEN_ASSETS})
execute_process(COMMAND ${prefix}/bin/lullen --headless --with-local-services --run-ms 8000
    --screenshot shot.png --data-dir ${WORK_DIR}/data --documents-dir ${WORK_DIR}/documents
    --home-dir ${WORK_DIR}/home
  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${elsewhere}/shot.png)
  message(FATAL_ERROR "the installed game did not run (${rc}):\n${out}${err}")
endif()
foreach(bad "did not start" "cannot" "missing" "not found")
  string(FIND "${err}" "${bad}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the installed game complained (\"${bad}\"):\n${err}")
  endif()
endforeach()
message(STATUS "installed and played from ${elsewhere}")
