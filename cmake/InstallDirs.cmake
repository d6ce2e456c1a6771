# Where `cmake --install` puts the game: the binary under games/ (the folder the desktop's menus
# and the games' PATH entry know), its data under share/gravelmoor/. The binary finds its data
# from its own folder, so an installed tree still works when moved (a .deb's staging folder).
include(GNUInstallDirs)
set(GRAVELMOOR_INSTALL_BINDIR games CACHE STRING "Folder of the game binary, under the prefix")
set(GRAVELMOOR_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/gravelmoor CACHE STRING "Folder of the game's data, under the prefix")
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${GRAVELMOOR_INSTALL_${dir}}")
    set(GRAVELMOOR_FULL_${dir} ${GRAVELMOOR_INSTALL_${dir}})
  else()
    set(GRAVELMOOR_FULL_${dir} ${CMAKE_INSTALL_PREFIX}/${GRAVELMOOR_INSTALL_${dir}})
  endif()
endforeach()
file(RELATIVE_PATH GRAVELMOOR_DATA_FROM_BINARY ${GRAVELMOOR_FULL_BINDIR} ${GRAVELMOOR_FULL_DATADIR})
