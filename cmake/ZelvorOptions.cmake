# Compiler settings shared by every target of the project.

option(ZELVOR_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
# Shared layer libraries keep the test build small: each of its many test programs would
# otherwise carry its own copy of every sanitized library it links.
option(ZELVOR_SHARED_LIBRARIES "Build the layer libraries as shared libraries" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

option(ZELVOR_WERROR "Turn compiler warnings into errors (the test build does)" OFF)

add_compile_options(-Wall -Wextra)
if(ZELVOR_WERROR)
  add_compile_options(-Werror)
endif()

if(ZELVOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# zelvor_add_library(NAME <target> [SOURCES ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library (shared with ZELVOR_SHARED_LIBRARIES) whose headers are included as "<folder>/<File>.h" from src/.
function(zelvor_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(ZELVOR_SHARED_LIBRARIES)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_precompile_headers(${name} PRIVATE
    <QtCore/QObject> <QtCore/QString> <QtCore/QUuid> <QtCore/QList> <QtCore/QHash>
    <optional> <string> <vector> <memory> <functional>)
endfunction()
