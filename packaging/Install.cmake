# Installing the desktop game: `make install` (PREFIX, default /usr/local) and `make package` (a .deb
# for /usr). The program finds its assets in ../share/tallyhaven beside its own folder, so the same
# tree runs wherever it is unpacked; the player's store stays in $XDG_DATA_HOME/tallyhaven.
include(GNUInstallDirs)

set(TALLYHAVEN_APP_ID net.pellwick.Tallyhaven)
install(TARGETS tallyhaven RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build's laid-out assets, with the decoded pixels that spare the start-up its PNG decoding.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tallyhaven)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TALLYHAVEN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TALLYHAVEN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TALLYHAVEN_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyhaven)
set(CPACK_PACKAGE_VENDOR Pellwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle business game: from a burger stand to space travel")
set(CPACK_PACKAGE_CONTACT "Pellwick <games@pellwick.net>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are worked out by dpkg-shlibdeps from the libraries the program links:
# SDL2, SDL2_mixer, SDL2_image and the C++ runtime, each as its Debian package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
