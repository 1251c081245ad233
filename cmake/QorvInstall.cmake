# Installing the program in the standard places, and its Debian package (cpack -G DEB).
#   bin/qorv                                   the program
#   share/qorv/{devicedb,lookup,transforms,help}/  the built-in read-only files it reads
#   share/applications/, share/metainfo/, share/icons/hicolor/  its desktop entry, AppStream data, icon
# The user's data never goes under the prefix: the program keeps it in the user's data folder.
include(GNUInstallDirs)

install(TARGETS qorv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/devicedb ${CMAKE_SOURCE_DIR}/data/lookup
                  ${CMAKE_SOURCE_DIR}/data/transforms ${CMAKE_SOURCE_DIR}/data/help
        DESTINATION ${CMAKE_INSTALL_DATADIR}/qorv)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.orvel.qorv.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.orvel.qorv.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.orvel.qorv.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorv)
set(CPACK_PACKAGE_VENDOR "Orvel")
set(CPACK_PACKAGE_CONTACT "Orvel <support@orvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quorvane Configuration Utility for fire alarm control panels")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries it links come from dpkg-shlibdeps; the plugins it loads at run time are named here:
# the speech voice and the GStreamer plugins that play the training sounds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-speech-flite-plugin, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
include(CPack)
