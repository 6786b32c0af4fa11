# The Debian package, built from a build directory with
#   cpack -G DEB
# It holds what cmake --install installs, laid out as a Debian game: the
# program in /usr/games, its window module in /usr/lib/talvek, the pictures in
# /usr/share/talvek, compressed manual pages, the desktop entry, the icons,
# the AppStream metainfo and the package's copyright and changelog. Its
# dependencies are computed from the program and the module.
#
# The install rules come in components: "game" is common to both ways of
# installing, "prefix" is what only cmake --install takes (the program in
# bin/, plain manual pages) and "debian" what only the package takes.

set(TALVEK_MAINTAINER "Talvek team <team@talvek.invalid>"
    CACHE STRING "The package's maintainer, a name and a mail address")

# Manual pages compressed as Debian keeps them, reproducibly (no name, no time).
foreach(page IN ITEMS talvek talvek.de)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/${page}.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${page}.6
            > ${CMAKE_BINARY_DIR}/package/${page}.6.gz
    DEPENDS desktop/${page}.6 VERBATIM)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/desktop/debian/changelog
          > ${CMAKE_BINARY_DIR}/package/changelog.gz
  DEPENDS desktop/debian/changelog VERBATIM)
add_custom_target(talvek_package_files ALL DEPENDS
  ${CMAKE_BINARY_DIR}/package/talvek.6.gz ${CMAKE_BINARY_DIR}/package/talvek.de.6.gz
  ${CMAKE_BINARY_DIR}/package/changelog.gz)

install(TARGETS talvek RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# A private module, loaded by path: below lib/games, where no ldconfig looks.
install(TARGETS talvek_window LIBRARY DESTINATION lib/games/talvek
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_BINARY_DIR}/package/talvek.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_BINARY_DIR}/package/talvek.de.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6 RENAME talvek.6.gz
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES desktop/debian/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/talvek COMPONENT debian EXCLUDE_FROM_ALL)
install(CODE "set(TALVEK_DESKTOP_SOURCE \"${CMAKE_CURRENT_SOURCE_DIR}/desktop/talvek.desktop\")
  set(TALVEK_BINDIR games)
  set(TALVEK_APPLICATIONSDIR \"${CMAKE_INSTALL_DATADIR}/applications\")"
  COMPONENT debian EXCLUDE_FROM_ALL)
install(SCRIPT cmake/install_desktop_entry.cmake COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TALVEK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based German wine-estate simulation")
set(CPACK_PACKAGE_DESCRIPTION
    "One to four players, taking their turns one after the other at one computer,
each run a wine estate in Rheinpfalz, Rheinhessen, Wuerttemberg or Franken
from January 1975 on: they plant and tend vines, read the grapes, press wine
and make Sekt, register, bottle and sell it at home and abroad, borrow from the
bank, hire staff, advertise, and rise through twelve titles. Every screen text
is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install scripts see the final prefix (the desktop entry names the
# installed program by its full path) and install below the package's root.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};talvek;game;/" "${CMAKE_BINARY_DIR};talvek;debian;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALVEK_MAINTAINER}")
include(CPack)
