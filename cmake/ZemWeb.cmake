# The browser build (emscripten): the imported targets of cmake/ZemDeps.cmake, made from the
# libraries scripts/web builds into build/web-deps/install (ZEM_WEB_DEPS), and the list of parts
# that build for the browser so far. Everything else is left out with a message saying why.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "ZEM_BUILD_WEB needs the emscripten toolchain: configure with emcmake (see scripts/web)")
endif()

set(ZEM_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/install" CACHE PATH
  "Install folder of the libraries built for the browser by scripts/web")
if(NOT EXISTS "${ZEM_WEB_DEPS}/include")
  message(FATAL_ERROR "No browser libraries in ${ZEM_WEB_DEPS}: run scripts/web --deps first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${ZEM_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${ZEM_WEB_DEPS}")

# zem_web_skip(WHAT REASON): one line in the configure output for each part left out.
function(zem_web_skip what reason)
  message(STATUS "web: skipping ${what} (${reason})")
endfunction()

# The client reports failures with exceptions (JSON parsing among others): emscripten leaves
# catching them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The platform layers (client/platform/<layer>) that have what they need in the browser. The
# others wait for their browser backend (display and ui: text without Pango; billing: its
# signature check without OpenSSL; assets and crash: on top of those). storage
# builds, but its files live in the page's memory until a persistent folder (IDBFS) is mounted;
# device builds, but opening an address spawns a program, which a page cannot (window.open will).
set(ZEM_WEB_LAYERS time events net http page social storage audio device)
# The client libraries (client/src/<folder>) that build on those layers. sfs waits for its two
# floating-point conversions (std::to_chars in CUtils.cpp, std::from_chars in SfsValues.cpp):
# emscripten 3.1.6's libc++ has only the integer ones. Configure with -DZEM_WEB_CLIENT_PARTS=sfs
# to try it.
set(ZEM_WEB_CLIENT_PARTS "" CACHE STRING "client/src folders built for the browser")
if(NOT "sfs" IN_LIST ZEM_WEB_CLIENT_PARTS)
  zem_web_skip("client/src/sfs" "floating-point std::to_chars/from_chars missing from emscripten's libc++")
endif()


# SDL2 2.26 from Debian's source package (static, no threads).
find_package(SDL2 CONFIG QUIET PATHS "${ZEM_WEB_DEPS}" NO_DEFAULT_PATH)
if(TARGET SDL2::SDL2-static)
  add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
else()
  message(STATUS "web: SDL2 not found in ${ZEM_WEB_DEPS}; the layers that need it stay out")
endif()

# SDL2_mixer from Debian's source package (MP3 through its dr_mp3), played through Web Audio.
find_package(SDL2_mixer CONFIG QUIET PATHS "${ZEM_WEB_DEPS}" NO_DEFAULT_PATH)
if(TARGET SDL2_mixer::SDL2_mixer-static)
  add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)
else()
  message(STATUS "web: SDL2_mixer not found in ${ZEM_WEB_DEPS}; the audio layer stays out")
endif()

# SDL2_ttf over freetype, both from Debian's source packages: text without Pango.
find_package(SDL2_ttf CONFIG QUIET PATHS "${ZEM_WEB_DEPS}" NO_DEFAULT_PATH)
if(TARGET SDL2_ttf::SDL2_ttf-static)
  add_library(zem_web_ttf INTERFACE)
  target_link_libraries(zem_web_ttf INTERFACE SDL2_ttf::SDL2_ttf-static)
else()
  message(STATUS "web: SDL2_ttf not found in ${ZEM_WEB_DEPS}; the text backend stays out")
endif()

# pugixml from Debian's source package.
find_package(pugixml CONFIG QUIET PATHS "${ZEM_WEB_DEPS}" NO_DEFAULT_PATH)
if(NOT TARGET pugixml::pugixml)
  message(STATUS "web: pugixml not found in ${ZEM_WEB_DEPS}; the parts that read XML stay out")
endif()

# Header-only libraries: scripts/web links only their own folders into ${ZEM_WEB_DEPS}/include,
# so that no header of the machine's C library gets into a browser build.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${ZEM_WEB_DEPS}/include")
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE "${ZEM_WEB_DEPS}/include")
add_library(zem_stb INTERFACE)
target_include_directories(zem_stb SYSTEM INTERFACE "${ZEM_WEB_DEPS}/include/stb")

# Sockets in the browser are the page's WebSockets.
add_library(zem_web_websocket INTERFACE)
target_link_options(zem_web_websocket INTERFACE -lwebsocket.js)

message(STATUS "web: platform layers ${ZEM_WEB_LAYERS}; client parts ${ZEM_WEB_CLIENT_PARTS}")
