# `make package`: the desktop game as a Debian package. The program goes to /usr/games, its
# data (fonts, levels, screens) to /usr/share/games/flagshot, where programDataDir() finds it,
# with a desktop entry and the icon the game's own painter draws (flagshot-icon).
include(GNUInstallDirs)
set(FLAGSHOT_SHARE share/games/flagshot)
install(TARGETS flagshot RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/levels ${CMAKE_SOURCE_DIR}/screens
        DESTINATION ${FLAGSHOT_SHARE} FILES_MATCHING PATTERN "*.tmj")
install(DIRECTORY ${FLAGSHOT_DATA_DIR}/fonts DESTINATION ${FLAGSHOT_SHARE})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flagshot.desktop DESTINATION share/applications)

set(icon ${CMAKE_BINARY_DIR}/icon/flagshot.png)
add_custom_command(
  OUTPUT ${icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
  COMMAND flagshot-icon ${icon}
  DEPENDS flagshot-icon
  COMMENT "Painting the desktop icon")
add_custom_target(flagshot_icon ALL DEPENDS ${icon})
install(FILES ${icon} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flagshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Flagshot")
set(CPACK_PACKAGE_CONTACT "The Flagshot developers <flagshot@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait touch shot-puzzle game")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Hold a finger on the screen to aim the cue, set the strength on the power slider, let go\n"
  "to strike. The ball rolls and rebounds off walls and obstacles: touch the flag, stop inside\n"
  "the green zone, or knock the black ball onto the flag, over ninety levels.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program links (SDL2, the C++ runtime), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
include(CPack)
