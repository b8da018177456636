# What `cmake --install` puts into a prefix, and the Debian package CPack makes of the same files:
#   bin/checkpoint                                   the game
#   lib/checkpoint/checkpoint-window.so              its window modes, opened only for them
#   share/checkpoint/assets/                         its data files, found from the executable
#   share/applications/checkpoint.desktop            the desktop entry
#   share/icons/hicolor/256x256/apps/checkpoint.png  its icon
include(GNUInstallDirs)

install(TARGETS checkpoint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET checkpoint_window)
  install(TARGETS checkpoint_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/checkpoint)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/checkpoint/assets)
install(FILES ${CMAKE_SOURCE_DIR}/dist/checkpoint.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/checkpoint.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME checkpoint)
set(CPACK_PACKAGE_VENDOR "Checkpoint")
set(CPACK_PACKAGE_CONTACT "Checkpoint developers <checkpoint@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The libraries it links come from dpkg-shlibdeps; the ones it opens at run time (GL through epoxy,
# the font, libcurl for the network, libav for videos of the major versions it was built against) are
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(opened_av "")
foreach(av libavformat libavcodec libswscale libavutil)
  string(REGEX MATCH "^[0-9]+" major "${LIBAV_${av}_VERSION}")
  string(APPEND opened_av ", ${av}${major}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libegl1, libgles2, libegl-mesa0, libgl1-mesa-dri, libcurl4${opened_av}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify-bin")
include(CPack)
