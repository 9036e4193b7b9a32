# The executable and its install rules; included by src/CMakeLists.txt once the QML module
# (zelvor_qml) that holds the application's views is defined.
qt_add_executable(zelvor "${CMAKE_CURRENT_LIST_DIR}/main.cpp")
target_link_libraries(zelvor PRIVATE zelvor_qml zelvor_app Qt6::QuickControls2)

include(GNUInstallDirs)
install(TARGETS zelvor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${CMAKE_CURRENT_LIST_DIR}/data/com.zelvor.mac.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/data/com.zelvor.mac.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
