# The browser build: the engine's web backend, the game and the page's entry, made by Debian's
# emscripten with nothing fetched (no ports: the backend talks to the browser through emscripten's
# own html5, WebGL and JavaScript layers). tools/build_web.sh configures it with emcmake.
set(WEB_ASSETS "" CACHE PATH "Folder of the assets packed into the page's file system")
set(WEB_INCLUDE "" CACHE PATH "Folder holding the header-only libraries (nlohmann)")

file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
# The page's shell over the game host.
set(WEB_APP_SOURCES ${APP_HOST_SOURCES} src/app/web/WebGame.cpp src/app/web/main.cpp)

# C++ exceptions as WebAssembly's own (every current browser has them): without them each call
# that may throw goes out to JavaScript and back, which made the game's start several times slower
# and its code half as large again.
set(WEB_FLAGS -fwasm-exceptions)
set(WEB_COMPAT "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/RealToChars.h")
add_executable(tallyhaven ${ENGINE_PORTABLE_SOURCES} ${ENGINE_WEB_SOURCES} ${WEB_GAME_SOURCES} ${WEB_APP_SOURCES})
target_include_directories(tallyhaven PRIVATE src ${CMAKE_BINARY_DIR}/generated)
target_include_directories(tallyhaven SYSTEM PRIVATE ${WEB_INCLUDE})
target_compile_options(tallyhaven PRIVATE ${WEB_FLAGS} ${WEB_COMPAT})
target_compile_definitions(tallyhaven PRIVATE TALLYHAVEN_SOURCE_ASSETS="/assets")
target_link_options(tallyhaven PRIVATE ${WEB_FLAGS}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tallyhaven_step_back
  -lGL
  "--preload-file=${WEB_ASSETS}@/assets")
set_target_properties(tallyhaven PROPERTIES SUFFIX ".js")
