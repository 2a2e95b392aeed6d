# Installation into any prefix: the programs, their data, the man pages and
# the desktop integration. The programs find their help and data relative to
# their own folder: beside the executable in the build tree, ../share/torvan-k
# once installed.
include(GNUInstallDirs)

set(TORVAN_DATA_DIR ${CMAKE_INSTALL_DATADIR}/torvan-k)

foreach(program TORVAN-K Purvex)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The print module, in the program's private library folder.
if(TARGET torvan_print_module)
  install(TARGETS torvan_print_module LIBRARY DESTINATION ${TORVAN_MODULE_DIR})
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

# A man page for each program (written by hand beside the desktop files).
install(FILES ${pkg}/man/TORVAN-K.1 ${pkg}/man/Purvex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package is built by debhelper from debian/ (scripts/package.sh).

# A desktop finds the label file type and the programs' entries only through
# the caches of the MIME database and of the desktop entries. A package has
# them rebuilt by its manager (dpkg's triggers); an install into a prefix of
# one's own (cmake --install build --prefix ~/.local) rebuilds them here. An
# install into a staging folder (DESTDIR set, as when a package is built)
# leaves them to the package.
install(CODE "set(torvan_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    foreach(step "update-mime-database|mime" "update-desktop-database|applications")
      string(REPLACE "|" ";" step "${step}")
      list(GET step 0 tool)
      list(GET step 1 folder)
      set(path "${CMAKE_INSTALL_PREFIX}/${torvan_datadir}/${folder}")
      find_program(torvan_tool_${tool} ${tool})
      if(torvan_tool_${tool})
        message(STATUS "Updating: ${path}")
        execute_process(COMMAND "${torvan_tool_${tool}}" "${path}" RESULT_VARIABLE failed
                        OUTPUT_QUIET ERROR_QUIET)
        if(failed)
          message(WARNING "${tool} ${path} failed; run it by hand")
        endif()
      else()
        message(STATUS "${tool} is not installed: run it for ${path} to register the file type")
      endif()
    endforeach()
  endif()
]])
