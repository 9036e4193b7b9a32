# The Tasks page over made-up rows, for the view tests and the page benchmark alike (each folder
# includes this file; the first one defines the library).
if(TARGET zelvor_tasks_page_fixture)
  return()
endif()
add_library(zelvor_tasks_page_fixture STATIC
  "${CMAKE_CURRENT_LIST_DIR}/TasksPageFixture.cpp" "${CMAKE_CURRENT_LIST_DIR}/TasksPageFixture.h"
  "${CMAKE_CURRENT_LIST_DIR}/TasksPageFixtureFactory.cpp" "${CMAKE_CURRENT_LIST_DIR}/TasksPageFixtureFactory.h")
target_include_directories(zelvor_tasks_page_fixture PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
target_link_libraries(zelvor_tasks_page_fixture PUBLIC zelvor_ui_taskpages zelvor_viewmodels_tasks
                      zelvor_services_directory zelvor_services_session zelvor_platform_backend)
