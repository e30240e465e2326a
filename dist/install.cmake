# What a packager installs: the program in <prefix>/games, the generated data
# folder in <prefix>/share/games/frostrike (the program finds it from its own
# folder), the desktop entry, the icon, the AppStream metainfo and the
# manual page in their usual places.

# The desktop entry, the icon, the metainfo and the window's WM_CLASS all go
# by this name.
set(FROSTRIKE_APP_ID org.frostrike.frostrike)
# The date of the release PROJECT_VERSION names.
set(FROSTRIKE_RELEASE_DATE 2026-12-18)
set(FROSTRIKE_INSTALL_GAMES games)
set(FROSTRIKE_INSTALL_DATA share/games/frostrike)
set(FROSTRIKE_INSTALLED_DATA ${CMAKE_INSTALL_PREFIX}/${FROSTRIKE_INSTALL_DATA})

set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/../src/state/program_options.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS FROSTRIKE_VERSION="${PROJECT_VERSION}")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/../src/frame/main.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS FROSTRIKE_APP_ID="${FROSTRIKE_APP_ID}")

set(FROSTRIKE_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_CURRENT_LIST_DIR}/frostrike.desktop.in
               ${FROSTRIKE_DIST_DIR}/${FROSTRIKE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/frostrike.metainfo.xml.in
               ${FROSTRIKE_DIST_DIR}/${FROSTRIKE_APP_ID}.metainfo.xml @ONLY)
# The build's copy names the configured prefix; the installed page is made
# again at install time for the prefix installed to (cmake --install --prefix).
configure_file(${CMAKE_CURRENT_LIST_DIR}/frostrike.6.in ${FROSTRIKE_DIST_DIR}/frostrike.6 @ONLY)

install(TARGETS frostrike RUNTIME DESTINATION ${FROSTRIKE_INSTALL_GAMES})
# A player's files in the build's data folder are not the game's.
install(DIRECTORY ${CMAKE_BINARY_DIR}/Data/ DESTINATION ${FROSTRIKE_INSTALL_DATA}
        PATTERN preferences.txt EXCLUDE
        PATTERN settings.txt EXCLUDE
        PATTERN gamecontrollerdb.txt EXCLUDE
        PATTERN tv3d_debug.txt EXCLUDE
        PATTERN Screenshots EXCLUDE
        PATTERN *.new EXCLUDE
        PATTERN *.part EXCLUDE)
# The default preferences name the installed Music folder, wherever --prefix puts it.
install(CODE "
  get_filename_component(frostrike_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(frostrike_data \"\${frostrike_prefix}/${FROSTRIKE_INSTALL_DATA}\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${frostrike_data}/preferences.txt\")
  execute_process(COMMAND \"$<TARGET_FILE:forge_desktop>\" --preferences \"\${frostrike_data}\"
                          \"\$ENV{DESTDIR}\${frostrike_data}/preferences.txt\"
                  RESULT_VARIABLE frostrike_result)
  if(NOT frostrike_result EQUAL 0)
    message(FATAL_ERROR \"the default preferences could not be written\")
  endif()
")
install(FILES ${FROSTRIKE_DIST_DIR}/${FROSTRIKE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${FROSTRIKE_DIST_DIR}/${FROSTRIKE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(CODE "
  get_filename_component(frostrike_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(FROSTRIKE_INSTALLED_DATA \"\${frostrike_prefix}/${FROSTRIKE_INSTALL_DATA}\")
  set(FROSTRIKE_RELEASE_DATE \"${FROSTRIKE_RELEASE_DATE}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(frostrike_page \"\$ENV{DESTDIR}\${frostrike_prefix}/share/man/man6/frostrike.6\")
  message(STATUS \"Installing: \${frostrike_page}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/frostrike.6.in\" \"\${frostrike_page}\" @ONLY)
")
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
