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

# Unity builds: each target compiles its sources in batches of a few files, so Qt's, QCoro's and
# the JSON library's headers are parsed and their templates instantiated once per batch instead of
# once per file (most of our files are short). A batch changes when a file joins its target, so
# batches stay small enough to keep an incremental rebuild cheap. A file's own helpers (anonymous
# namespaces, static functions) therefore share a translation unit with its neighbours': give them
# names of the file's own, and keep `using namespace` inside functions. Configuring with
# -DZELVOR_UNITY_BATCH_SIZE=0 puts each target into one batch, which shows every such clash at once.
# Automoc compiles the moc output of every header that no source includes in the target's
# mocs_compilation.cpp, a translation unit outside the batches that parses Qt's headers and those
# headers' includes once more. A source whose header declares a Q_OBJECT or Q_GADGET class therefore
# ends with `#include "moc_<File>.cpp"` (the layer libraries' do), and the output compiles in the
# source's batch instead.
option(ZELVOR_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(ZELVOR_UNITY_BATCH_SIZE 12 CACHE STRING "Source files per unity batch (0: the whole target in one)")

# zelvor_unity_build(<target>...): the target compiles in unity batches when ZELVOR_UNITY_BUILD is on.
function(zelvor_unity_build)
  if(ZELVOR_UNITY_BUILD)
    foreach(target ${ARGN})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZELVOR_UNITY_BATCH_SIZE})
      # g++ warns about a type with a member of an anonymous-namespace or lambda type (a coroutine
      # frame, a test fixture) only when the type is defined in an included file, which every
      # source is inside a batch: a warning meant for headers, not for our sources.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endforeach()
  endif()
endfunction()

# The QML module's type description names the types its C++ properties return, and qmllint checks
# the views against it: the libraries those types come from hand their moc type data to the
# module (as Qt's own libraries do). A build folder made before a library did so holds moc output
# without that data, which automoc does not remake by itself: such output is dropped once, so the
# build runs moc again.
function(zelvor_describe_types_to_qml name)
  set(autogen "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen")
  file(GLOB_RECURSE moc_outputs "${autogen}/*/moc_*.cpp")
  foreach(output ${moc_outputs})
    if(NOT EXISTS "${output}.json")
      file(REMOVE_RECURSE "${autogen}")
      break()
    endif()
  endforeach()
  qt_extract_metatypes(${name})
endfunction()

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
  zelvor_unity_build(${name})
  zelvor_describe_types_to_qml(${name})
  zelvor_use_library_pch(${name})
endfunction()

# The layer libraries share one precompiled header of the Qt Core and QCoro headers nearly all their
# batches parse (one per library cost a second or more of compiling each and over 100 MB of disk in
# the sanitized build). GCC takes it only where every macro it was made with is defined alike and no
# macro it tests is defined otherwise, so it is made with Qt Core's definition alone (every library
# has it) and only the include folders of the others; CMake's -Winvalid-pch, an error where warnings
# are, reports a library it does not fit. Automoc's translation unit, empty where the sources
# include their moc output, would pay the seconds of loading the header for nothing.
function(zelvor_use_library_pch target)
  if(NOT TARGET zelvor_library_pch)
    set(host "${PROJECT_BINARY_DIR}/zelvor_library_pch.cpp")
    file(CONFIGURE OUTPUT "${host}" CONTENT "// Compiles the layer libraries' shared precompiled header.\n")
    add_library(zelvor_library_pch OBJECT "${host}")
    set_source_files_properties("${host}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    set_target_properties(zelvor_library_pch PROPERTIES AUTOMOC OFF)
    target_link_libraries(zelvor_library_pch PRIVATE Qt6::Core)
    target_include_directories(zelvor_library_pch SYSTEM PRIVATE $<TARGET_PROPERTY:QCoro6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    zelvor_unity_build(zelvor_library_pch)
    target_precompile_headers(zelvor_library_pch PRIVATE
      <QtCore/QObject> <QtCore/QString> <QtCore/QUuid> <QtCore/QList> <QtCore/QHash> <QtCore/QSet>
      <QtCore/QPointer> <QCoro/QCoroTask>
      <optional> <string> <vector> <memory> <functional>)
  endif()
  target_precompile_headers(${target} REUSE_FROM zelvor_library_pch)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
