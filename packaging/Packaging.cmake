# The Debian package: cmake --build build --target package  ->  build/lumora_<version>_<arch>.deb
# The programs go to /usr/bin, the shipped read-only files (templates, help, samples) to
# /usr/share/lumora, where the programs look for them (app/AppPaths.h).
include(GNUInstallDirs)

install(TARGETS lumora quillan ostrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/Qr DESTINATION ${CMAKE_INSTALL_DATADIR}/lumora)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumora)
# The import wizard's sample workbooks lie beside the templates, as they lie beside the program.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumora)
# The licence (GPL-3.0-or-later) where Debian looks for it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumora RENAME copyright)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lumora.desktop ${CMAKE_CURRENT_LIST_DIR}/lumora-ostrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The application icon in the hicolor theme: the SVG and PNG sizes drawn from it.
set(lumora_icon_svg ${PROJECT_SOURCE_DIR}/data/icons/lumora.svg)
install(FILES ${lumora_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_executable(lumora_render_icon ${CMAKE_CURRENT_LIST_DIR}/RenderIcon.cpp)
target_link_libraries(lumora_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(lumora_icon_pngs)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/lumora.png)
  add_custom_command(OUTPUT ${png}
    COMMAND lumora_render_icon ${lumora_icon_svg} ${size} ${png}
    DEPENDS lumora_render_icon ${lumora_icon_svg}
    COMMENT "Drawing the ${size}x${size} application icon")
  list(APPEND lumora_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(lumora_icons ALL DEPENDS ${lumora_icon_pngs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VENDOR "Lumora")
set(CPACK_PACKAGE_CONTACT "Lumora developers <lumora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lumora 合同管理软件 (网络版) - business contract register")
set(CPACK_PACKAGE_DESCRIPTION "Keeps an organisation's business contracts - receivable and payable - with their
money lines, execution, changes, pictures, attachments and reminders, its clients, code
lists and category trees, and the operators who work with them. Several workstations share
one PostgreSQL or SQL Server database; a single workstation runs on an embedded SQLite file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the database drivers, the CJK
# fonts and Qt's own Chinese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, fonts-noto-cjk, qt6-translations-l10n")
# SQL Server through FreeTDS; pg_dump for backups of a PostgreSQL database; opening files.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tdsodbc, postgresql-client-15, xdg-utils")
include(CPack)
