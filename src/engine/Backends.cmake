# The engine's backends, each listed by name: a file belongs to the one build whose platform it
# talks to. Everything else under src/engine/ is portable and goes into every build.

# The desktop: the SDL2 window, its renderers and sound, the offscreen target of headless runs
# and screenshots, and the store's files, their backups and the folder lock.
set(ENGINE_DESKTOP_SOURCES
  src/engine/audio/BackgroundAudioEngine.cpp
  src/engine/audio/SdlAudioEngine.cpp
  src/engine/display/PicturePrefetch.cpp
  src/engine/display/SdlPictureDecoder.cpp
  src/engine/platform/SdlPlatform.cpp
  src/engine/render/OffscreenRenderer.cpp
  src/engine/render/SdlGraphicsProbe.cpp
  src/engine/render/SdlRenderer.cpp
  src/engine/render/SoftwareWindowRenderer.cpp
  src/engine/render/WindowRenderer.cpp
  src/engine/render/X11ShmPresenter.cpp
  src/engine/storage/FileBackupShelf.cpp
  src/engine/storage/FileStoreMedium.cpp
  src/engine/storage/FolderLock.cpp)

# The browser (emscripten): the page's events, its pictures, WebGL, Web Audio and localStorage.
set(ENGINE_WEB_SOURCES
  src/engine/audio/WebAudioEngine.cpp
  src/engine/display/WebPictureDecoder.cpp
  src/engine/display/WebPictures.cpp
  src/engine/platform/WebPlatform.cpp
  src/engine/render/WebGLContext.cpp
  src/engine/render/WebGLRenderer.cpp
  src/engine/storage/WebBackupShelf.cpp
  src/engine/storage/WebLocalStorage.cpp
  src/engine/storage/WebPersistentStorage.cpp
  src/engine/storage/WebStoreMedium.cpp
  src/engine/storage/WebStoreMirror.cpp)

file(GLOB_RECURSE ENGINE_PORTABLE_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} src/engine/*.cpp)
list(REMOVE_ITEM ENGINE_PORTABLE_SOURCES ${ENGINE_DESKTOP_SOURCES} ${ENGINE_WEB_SOURCES})
