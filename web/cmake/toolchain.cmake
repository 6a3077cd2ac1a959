# The browser build's toolchain: emscripten's CMake toolchain from the library cache scripts/web fills
# (LULLEN_WEB_CACHE, by default ~/.cache/lullen-web), with pkg-config limited to the cache's libraries.
# `scripts/web --deps` makes the cache; `cmake --preset web` then configures with this file.
if(DEFINED ENV{LULLEN_WEB_CACHE})
  set(_lullen_web_root "$ENV{LULLEN_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_lullen_web_root "$ENV{XDG_CACHE_HOME}/lullen-web")
else()
  set(_lullen_web_root "$ENV{HOME}/.cache/lullen-web")
endif()

# The cache holds one folder per emscripten version: the installed compiler's.
if(NOT LULLEN_WEB_CACHE_DIR)
  execute_process(COMMAND emcc --version OUTPUT_VARIABLE _lullen_emcc ERROR_QUIET
    RESULT_VARIABLE _lullen_emcc_status)
  if(NOT _lullen_emcc_status EQUAL 0)
    message(FATAL_ERROR "The browser build needs emscripten (scripts/web installs it)")
  endif()
  string(REGEX MATCH " ([0-9]+\\.[0-9]+\\.[0-9]+)" _lullen_match "${_lullen_emcc}")
  set(LULLEN_WEB_CACHE_DIR "${_lullen_web_root}/emscripten-${CMAKE_MATCH_1}")
endif()
set(_lullen_toolchain "${LULLEN_WEB_CACHE_DIR}/cmake-modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${_lullen_toolchain}")
  message(FATAL_ERROR "No library cache in ${LULLEN_WEB_CACHE_DIR}: run scripts/web --deps first")
endif()

# Every library built into the cache (a prefix holding .built), and no .pc file of the host's.
file(GLOB _lullen_built LIST_DIRECTORIES false "${LULLEN_WEB_CACHE_DIR}/*/.built")
set(_lullen_pc "")
set(LULLEN_WEB_PREFIXES "")
foreach(_f IN LISTS _lullen_built)
  get_filename_component(_p "${_f}" DIRECTORY)
  list(APPEND LULLEN_WEB_PREFIXES "${_p}")
  string(APPEND _lullen_pc "${_p}/lib/pkgconfig:")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${_lullen_pc}")
set(ENV{PKG_CONFIG_PATH} "")
# emcc finds Debian's node modules (its JavaScript optimiser's) there; the build steps get it too.
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} "/usr/share/nodejs")
endif()
set(ENV{EMCC_SKIP_SANITY_CHECK} "1")
# Programs built for the target run on the build machine under node (the sound synthesiser).
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "Runs a target program here")
# Passed on to try-compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LULLEN_WEB_CACHE_DIR)

include("${_lullen_toolchain}")
