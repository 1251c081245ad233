# Installing the program in the standard places, and its Debian package (cpack -G DEB).
#   bin/qorv                                   the program
#   lib/qorv/modules/                          its modules, loaded when first needed
#   share/qorv/{devicedb,lookup,transforms,help}/  the built-in read-only files it reads
#   share/applications/, share/metainfo/, share/icons/hicolor/  its desktop entry, AppStream data, icon
#   share/mime/packages/                       the type of its exported projects
#   share/man/man1/qorv.1.gz, share/doc/qorv/copyright  its manual page and copyright
# The user's data never goes under the prefix: the program keeps it in the user's data folder.
include(GNUInstallDirs)

install(TARGETS qorv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/devicedb ${CMAKE_SOURCE_DIR}/data/lookup
                  ${CMAKE_SOURCE_DIR}/data/transforms ${CMAKE_SOURCE_DIR}/data/help
        DESTINATION ${CMAKE_INSTALL_DATADIR}/qorv)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.orvel.qorv.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.orvel.qorv.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/org.orvel.qorv.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.orvel.qorv.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.orvel.qorv.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The type of the exported projects, so that the desktop opens them with the program.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.orvel.qorv.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The manual page, made from the built program's --help (the sanitizers' leak check is no part of
# printing a text), compressed as Debian wants it.
set(QORV_MANUAL ${CMAKE_BINARY_DIR}/man/qorv.1)
find_program(QORV_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${QORV_MANUAL}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:qorv> -DVERSION=${QORV_SHORT_VERSION} -DOUTPUT=${QORV_MANUAL}
          -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMAND ${QORV_GZIP} -9nf ${QORV_MANUAL}
  DEPENDS qorv ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page from qorv --help"
  VERBATIM)
add_custom_target(qorv_manual ALL DEPENDS ${QORV_MANUAL}.gz)
install(FILES ${QORV_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The package's changelog, compressed as Debian wants it.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${QORV_GZIP} -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(qorv_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorv)
set(CPACK_PACKAGE_VENDOR "Orvel")
set(CPACK_PACKAGE_CONTACT "Orvel <support@orvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quorvane Configuration Utility for fire alarm control panels")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop configuration utility for fire alarm control panels: projects of
regions, sites and panels, panel configuration documents, communication with
addressable and conventional panels over serial lines, modems and TCP/IP,
diagnostics and loop mapping, reports (preview, print, PDF, RTF, Excel),
validation and CSV export, user accounts with five authority levels and an
activity log.
.
The commands validate, report, export and import run without a display.")
# The one version the user meets, as the About box and qorv --version give it.
set(CPACK_PACKAGE_VERSION ${QORV_SHORT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
# The libraries it links come from dpkg-shlibdeps; the plugins it loads at run time are named here:
# the speech voice, the GStreamer plugins that play the training sounds and the SVG plugins that
# draw the program's icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-speech-flite-plugin, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, libqt6svg6")
# The libraries it loads when first needed (foundation/LateLibrary.h).
get_property(late_packages GLOBAL PROPERTY QORV_LATE_PACKAGES)
list(REMOVE_DUPLICATES late_packages)
foreach(package IN LISTS late_packages)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${package}")
endforeach()
# The Wayland plugin lets the windows run on a Wayland desktop natively rather than through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
include(CPack)
