# The Debian package: `cpack -G DEB` in a Release build folder makes quilvane_VERSION_ARCH.deb from
# what `cmake --install` puts in place, under /usr.
set(QV_PACKAGE_MAINTAINER "The Quilvane authors <quilvane@users.noreply.github.com>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME ${QV_PROGRAM_NAME})
set(CPACK_PACKAGE_VENDOR "The Quilvane authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle played with the keyboard")
set(CPACK_PACKAGE_DESCRIPTION
    "Quilvane is a small sliding-block puzzle for the Linux desktop. The board
is four columns by five rows inside a wall; bring the big 2 x 2 piece out
through the two-cell exit in the bottom wall. Ten stages are built in, from
a board of one-cell pieces to the classic layout.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/quilvane/quilvane")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # name_version_architecture.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the game's binary (dpkg-shlibdeps, run on the game alone when the package
# is made: DebianDepends.cmake); the texts need a face with half-width katakana, which these two
# fonts have. The accessibility module's libraries (ATK, its bridge, GLib) are recommended, not
# required: without them the game plays silently.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-monapo | fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libatk-bridge2.0-0")
set(QV_PACKAGED_GAME ${PROJECT_BINARY_DIR}/app/${QV_PROGRAM_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/DebianDepends.cmake.in
               ${PROJECT_BINARY_DIR}/packaging/DebianDepends.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/DebianDepends.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The licence and the release history, where Debian keeps each package's copyright and
# changelog.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${QV_PROGRAM_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${docdir} RENAME copyright)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${changelog} COPYONLY)
add_custom_command(OUTPUT ${changelog}.gz
                   COMMAND ${GZIP} -9 --no-name --keep --force ${changelog}
                   DEPENDS ${changelog}
                   COMMENT "Compressing the changelog")
add_custom_target(quilvane-changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${docdir})

include(CPack)
