# `make package`: the desktop game as a Debian package. The program goes to /usr/games, its
# data (fonts, levels, screens) to /usr/share/games/flagshot, where programDataDir() finds it,
# with a desktop entry and the icons the game's own painter draws (flagshot-icon).
include(GNUInstallDirs)
set(FLAGSHOT_SHARE share/games/flagshot)
install(TARGETS flagshot RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/levels ${CMAKE_SOURCE_DIR}/screens
        DESTINATION ${FLAGSHOT_SHARE} FILES_MATCHING PATTERN "*.tmj")
install(DIRECTORY ${FLAGSHOT_DATA_DIR}/fonts DESTINATION ${FLAGSHOT_SHARE})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flagshot.desktop DESTINATION share/applications)

# The icon at every size a desktop asks the hicolor theme for, each painted at its size.
set(icons)
foreach(size 48 64 128 256 512)
  set(icon ${CMAKE_BINARY_DIR}/icon/${size}x${size}/flagshot.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon/${size}x${size}
    COMMAND flagshot-icon --size ${size} ${icon}
    DEPENDS flagshot-icon
    COMMENT "Painting the ${size} px icon")
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# What a distribution asks of a package: the copyright of everything in it (the fonts' own
# licences among them), the changelog and a manual page, the last two compressed as dpkg's
# tools would (-n: no name or time inside, so the same sources make the same bytes).
set(FLAGSHOT_DOC share/doc/flagshot)
find_program(GZIP gzip REQUIRED)
set(doc ${CMAKE_BINARY_DIR}/doc)
add_custom_command(
  OUTPUT ${doc}/changelog.gz ${doc}/flagshot.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${doc}
  COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${doc}/changelog.gz
  COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_LIST_DIR}/flagshot.6 > ${doc}/flagshot.6.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_CURRENT_LIST_DIR}/flagshot.6
  COMMENT "Compressing the changelog and the manual page")
add_custom_target(flagshot_package_files ALL DEPENDS ${icons} ${doc}/changelog.gz
                                                     ${doc}/flagshot.6.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${doc}/changelog.gz DESTINATION ${FLAGSHOT_DOC})
install(FILES ${doc}/flagshot.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flagshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Flagshot")
set(CPACK_PACKAGE_CONTACT "The Flagshot developers <flagshot@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait touch shot-puzzle game")
# Lines of at most 79 characters, as dpkg shows them.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Hold a finger on the screen to aim the cue, set the strength on the power\n"
  "slider, let go to strike. The ball rolls and rebounds off walls and\n"
  "obstacles: touch the flag, stop inside the green zone, or knock the black\n"
  "ball onto the flag, over ninety levels. In Turkish and English.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program links (SDL2, the C++ runtime), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
include(CPack)
