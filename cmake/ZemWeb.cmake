# The browser build (emscripten): the imported targets of cmake/ZemDeps.cmake, made from the
# libraries scripts/web builds into build/web-deps/install (ZEM_WEB_DEPS), and the parts that
# build for the browser: every platform layer and the whole client (zempoker, web/CMakeLists.txt).
# The tools, the server, the tests and the benchmarks are native only (a line says so for each).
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
# catching them off unless asked. WebAssembly's own exceptions cost nothing until one is thrown
# (emscripten's JavaScript ones wrap every call that may throw) and make the code a sixth smaller.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The page downloads the code: built for size (the frame's work is a small part of the frame).
add_compile_options(-Os)
add_link_options(-Os)
# The browser's allocator has no pages to hand back to a system: glibc's malloc_trim, which the
# framework calls after big releases, does nothing there.
add_compile_options("-Dmalloc_trim(pad)=0")

# Every platform layer has its browser backend (the *Web.cpp files and their CMake guards):
# text by SDL2_ttf over freetype, pictures by stb_image, the store's signatures by Mbed TLS,
# files in IndexedDB, addresses and the hosting page's hooks through the page.
# The art set comes from a native build (atlasgen runs natively): scripts/web passes its folder.
set(ZEM_WEB_ART "" CACHE PATH "A native build folder holding the rendered art set (assets1024.xml, assets/, lang.xml)")
# In the browser the configuration server is, unless set, the one that served the page: its own
# origin + "/cfg/" (ZemApp), so that the development services beside it are that server's too.
set(ZEM_CONFIG_BASE_URL "" CACHE STRING "Configuration server base URL (ends in /cfg/); empty: the page's own server")
# The build's copy of the language file goes here; in the page the whole art set is at /app.
set(ZEM_APP_ROOT ${CMAKE_BINARY_DIR}/app CACHE INTERNAL "Folder the client loads its assets from")

# SDL2 2.26 from Debian's source package (static, no threads).
find_package(SDL2 CONFIG QUIET PATHS "${ZEM_WEB_DEPS}" NO_DEFAULT_PATH)
if(TARGET SDL2::SDL2-static)
  add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
  # SDL's audio calls two helpers of emscripten's JavaScript library that only its own port pulls in.
  # Their names start with '$', which no shell should see: they go to emcc in a response file.
  file(WRITE "${CMAKE_BINARY_DIR}/sdl-js-helpers.rsp" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  target_link_options(PkgConfig::SDL2 INTERFACE "@${CMAKE_BINARY_DIR}/sdl-js-helpers.rsp")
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

# Mbed TLS from Debian's source package: the store's signature check.
if(EXISTS "${ZEM_WEB_DEPS}/lib/libmbedcrypto.a")
  add_library(zem_web_mbedtls INTERFACE)
  target_include_directories(zem_web_mbedtls SYSTEM INTERFACE "${ZEM_WEB_DEPS}/include")
  target_link_libraries(zem_web_mbedtls INTERFACE "${ZEM_WEB_DEPS}/lib/libmbedcrypto.a")
else()
  message(FATAL_ERROR "web: Mbed TLS not found in ${ZEM_WEB_DEPS}: run scripts/web --deps")
endif()

# Sockets in the browser are the page's WebSockets.
add_library(zem_web_websocket INTERFACE)
target_link_options(zem_web_websocket INTERFACE -lwebsocket.js)

message(STATUS "web: art from ${ZEM_WEB_ART}")
