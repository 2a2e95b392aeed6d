# Installation into any prefix, the desktop integration and the Debian
# package. The programs find their help and data relative to their own
# folder: beside the executable in the build tree, ../share/torvan-k once
# installed.
include(GNUInstallDirs)

set(TORVAN_DATA_DIR ${CMAKE_INSTALL_DATADIR}/torvan-k)

foreach(program TORVAN-K Purvex)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The help viewer's module, in the program's private library folder.
if(TARGET torvan_help_viewer)
  install(TARGETS torvan_help_viewer LIBRARY DESTINATION ${TORVAN_HELP_MODULE_DIR})
endif()

# Files that a target of the tree wants installed into the data folder
# (help files and the like) are collected in this global property.
get_property(torvan_data_files GLOBAL PROPERTY TORVAN_DATA_FILES)
if(torvan_data_files)
  install(FILES ${torvan_data_files} DESTINATION ${TORVAN_DATA_DIR})
endif()

set(pkg ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${pkg}/torvan-k.desktop ${pkg}/purvex.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/torvan-k.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME io.github.torvan_k.torvan_k.metainfo.xml)
install(FILES ${pkg}/torvan-k-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME torvan-k.xml)
foreach(icon torvan-k purvex)
  install(FILES ${pkg}/icons/${icon}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${pkg}/icons/png/${size}x${size}/${icon}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvan-k)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The TORVAN-K developers")
set(CPACK_PACKAGE_CONTACT "The TORVAN-K developers <torvan-k@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VHS video cassette label printer with a Japanese interface")
set(CPACK_PACKAGE_DESCRIPTION
    "TORVAN-K designs and prints spine, face and front labels for VHS video\n cassettes on pre-cut commercial label sheets and plain A4 tack paper.\n Purvex, the settings remover, is included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not pull in by themselves: the X11 platform plugin,
# the Japanese fonts, Qt's Japanese translations, and CUPS for printing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, libcups2, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups")
# Japanese input: IBus works through Qt's own plugin; Fcitx 5 needs its Qt 6
# front end, which a Fcitx installation does not always bring.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")
include(CPack)
