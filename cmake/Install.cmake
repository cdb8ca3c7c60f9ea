# `cmake --install`: the program, the command-line tool, the desktop launcher and icon, the README and the
# shipped draw history; `cpack -G DEB` packs the same files for Debian.
include(GNUInstallDirs)
set(SORABITO_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/sorabito-l6)
set(SORABITO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/sorabito-l6)

if(TARGET sorabito-l6)
    install(TARGETS sorabito-l6 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(TARGETS sorabito-l6-charts LIBRARY DESTINATION ${SORABITO_CHARTS_INSTALL_DIR})
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/sorabito-l6.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(DIRECTORY ${SORABITO_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
if(TARGET sorabito-l6-cli)
    install(TARGETS sorabito-l6-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/cli.md DESTINATION ${SORABITO_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${SORABITO_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/real/Loto6data_all.csv DESTINATION ${SORABITO_SHARE_DIR})

set(CPACK_PACKAGE_NAME sorabito-l6)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sorabito")
set(CPACK_PACKAGE_CONTACT "Sorabito L6 maintainers <sorabito-l6@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LOTO 6 prediction-support tool (ソラビト L6)")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop program and a command-line tool for the Japanese lottery LOTO 6: the draw history with a\n"
    "frequency ranking, the latest result, predictions by five weighted theories or by statistics, and a\n"
    "history of every prediction.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/sorabito-l6")
# Library dependencies are read from the binaries; the fonts and Qt's Japanese texts are named here.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6gui6, libqt6core6, libcurl4")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_PACKAGE_DEPENDS}, fonts-ipafont-gothic | fonts-noto-cjk")
string(REGEX REPLACE "^, " "" CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-ipafont-gothic, fonts-noto-cjk")
set(CPACK_GENERATOR DEB)
include(CPack)
