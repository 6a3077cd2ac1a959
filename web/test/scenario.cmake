# The desktop binary's scenario runner and tour built for the target and run under node, on the host's
# files (NODERAWFS): `node --no-experimental-fetch lullen-web-scenario.js --scenario FILE --out DIR`. The
# local services start only as `services offline` there (they are threads and sockets); the tests below
# run the scenarios that need nothing more.
set(web_test_headers ${CMAKE_BINARY_DIR}/web-test-headers)
file(MAKE_DIRECTORY ${web_test_headers})
file(CREATE_LINK /usr/include/httplib.h ${web_test_headers}/httplib.h SYMBOLIC)
lullen_layer(lullen_web_services services lullen_platform)
target_include_directories(lullen_web_services SYSTEM PUBLIC ${web_test_headers})
target_compile_definitions(lullen_web_services PUBLIC CPPHTTPLIB_LISTEN_BACKLOG=128)

file(GLOB web_scenario_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/launcher/*.cpp)
list(APPEND web_scenario_sources ${CMAKE_CURRENT_LIST_DIR}/NoLoopbackServer.cpp)
add_executable(lullen-web-scenario ${web_scenario_sources})
target_include_directories(lullen-web-scenario PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(lullen-web-scenario PRIVATE ${LULLEN_WARNINGS})
target_link_libraries(lullen-web-scenario PRIVATE lullen_game lullen_web_services)
target_compile_definitions(lullen-web-scenario PRIVATE LULLEN_VERSION="${PROJECT_VERSION}")
target_link_options(lullen-web-scenario PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/node-scenario.js")
set_property(TARGET lullen-web-scenario APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/node-scenario.js)
add_dependencies(lullen-web-scenario lullen-sounds lullen-icu-data)

# Every scenario that needs no local services beyond `services offline` (nor includes another file, which may
# start them), among them the whole game offline, as the desktop plays it; pictures into scenario-out/.
set(web_scenario_env "ICU_DATA=${CMAKE_BINARY_DIR}/icu;SDL_AUDIODRIVER=dummy;DISPLAY=;WAYLAND_DISPLAY=;SDL_VIDEODRIVER=")
file(GLOB_RECURSE web_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scn)
foreach(s IN LISTS web_scenarios)
  file(READ ${s} text)
  string(REGEX REPLACE "[ \t]*services[ \t]+offline[ \t]*\n" "" rest "${text}")
  if(rest MATCHES "(^|\n)[ \t]*(services|include)([ \t]|\n|$)")
    continue()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests/scenarios ${s})
  add_test(NAME web/scenario/${rel}
    COMMAND node --no-experimental-fetch $<TARGET_FILE:lullen-web-scenario> --assets ${CMAKE_SOURCE_DIR}/assets
      --sounds ${CMAKE_BINARY_DIR}/sounds --scenario ${s} --out ${CMAKE_BINARY_DIR}/scenario-out)
  set_tests_properties(web/scenario/${rel} PROPERTIES ENVIRONMENT "${web_scenario_env}")
endforeach()
