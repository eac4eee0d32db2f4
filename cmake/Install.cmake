# What `cmake --install` lays out, as a Debian system expects: the programs in bin, their data
# (lookup lists, language files, manual) in share/orvane, where the program finds them at run time
# when nothing lies beside the executable, a desktop entry and an icon. The script log and undo
# folder of an installed program go to the user's data folder.
include(GNUInstallDirs)

install(TARGETS orvane orvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/CSV ${CMAKE_SOURCE_DIR}/resources/LANG ${CMAKE_SOURCE_DIR}/resources/manual
        DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/orvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/orvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/schema/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvane RENAME schema-origin.md)

# scripts/package: a .deb whose dependencies are Debian's own package names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the MySQL/MariaDB databases of a MaNGOS game server")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Find a quest, creature, game object, item, page text, game event or character of a MaNGOS\n\
world or characters database, edit it column by column and get the SQL script that reproduces\n\
the edit, to copy or to execute in one transaction. Includes orvane-cli for scripts in files.")
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps names the Debian packages of every library the programs link.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
