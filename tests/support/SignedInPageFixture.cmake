# Maya signed in on the local backend with her workspace store, for the Qt Quick Tests of pages
# (each folder includes this file; the first one defines the library).
if(TARGET zelvor_signed_in_page_fixture)
  return()
endif()
add_library(zelvor_signed_in_page_fixture STATIC
  "${CMAKE_CURRENT_LIST_DIR}/SignedInPageFixture.cpp" "${CMAKE_CURRENT_LIST_DIR}/SignedInPageFixture.h")
target_include_directories(zelvor_signed_in_page_fixture PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
target_link_libraries(zelvor_signed_in_page_fixture PUBLIC zelvor_test_backend zelvor_store zelvor_viewmodels_tasks
                      zelvor_services_session zelvor_services_directory Qt6::Test)
