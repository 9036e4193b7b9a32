# The QML module "Zelvor": one module for the whole application, so that every view can use any
# other by name and QML loads it by its resource URL (qrc:/Zelvor/<File>.qml).
#
# Each layer folder (src/design, src/ui, src/app) hands its QML files and the C++ types that QML
# creates (QML_ELEMENT, QML_SINGLETON) to zelvor_qml_sources(); src/CMakeLists.txt then builds the
# module from all of them after the last layer, as the one target zelvor_qml, the library that the
# application and the QML tests link. The module is defined once, in one directory, because Qt 6.4
# compiles a module's QML only in the directory that defines it. The files of all folders share
# the module's root, so QML file names must be unique across the folders.
#
#   zelvor_qml_sources(QML_FILES <files> [SOURCES <c++ files>] [LIBS <libraries>])
#     LIBS: the layer libraries those C++ types need (linked publicly by zelvor_qml).
function(zelvor_qml_sources)
  cmake_parse_arguments(ARG "" "" "QML_FILES;SOURCES;LIBS" ${ARGN})
  foreach(file ${ARG_QML_FILES})
    get_filename_component(path "${file}" ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ZELVOR_QML_FILES "${path}")
  endforeach()
  foreach(file ${ARG_SOURCES})
    get_filename_component(path "${file}" ABSOLUTE)
    get_filename_component(folder "${path}" DIRECTORY)
    set_property(GLOBAL APPEND PROPERTY ZELVOR_QML_SOURCES "${path}")
    # The generated type registration includes each type's header by its file name alone.
    set_property(GLOBAL APPEND PROPERTY ZELVOR_QML_INCLUDE_DIRS "${folder}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZELVOR_QML_LIBS ${ARG_LIBS})
endfunction()

# A feature folder keeps the C++ types QML creates beside its other C++; this takes them, by name
# without extension, out of the folder's library sources and into the QML module's.
#
#   zelvor_take_qml_types(<library sources var> <qml sources var> <names...>)
function(zelvor_take_qml_types library_var qml_var)
  set(library_sources ${${library_var}})
  set(qml_sources)
  foreach(name ${ARGN})
    set(found FALSE)
    foreach(extension h cpp)
      set(file "${CMAKE_CURRENT_SOURCE_DIR}/${name}.${extension}")
      if(EXISTS "${file}")
        list(REMOVE_ITEM library_sources "${file}")
        list(APPEND qml_sources "${file}")
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "zelvor_take_qml_types: no ${name}.h or ${name}.cpp in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
  set(${library_var} ${library_sources} PARENT_SCOPE)
  set(${qml_var} ${qml_sources} PARENT_SCOPE)
endfunction()

function(zelvor_define_qml_module)
  get_property(qml_files GLOBAL PROPERTY ZELVOR_QML_FILES)
  get_property(sources GLOBAL PROPERTY ZELVOR_QML_SOURCES)
  get_property(include_dirs GLOBAL PROPERTY ZELVOR_QML_INCLUDE_DIRS)
  get_property(libs GLOBAL PROPERTY ZELVOR_QML_LIBS)
  list(REMOVE_DUPLICATES include_dirs)
  list(REMOVE_DUPLICATES libs)
  foreach(file ${qml_files})
    get_filename_component(name "${file}" NAME)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  endforeach()

  if(ZELVOR_SHARED_LIBRARIES)
    add_library(zelvor_qml SHARED)
  else()
    add_library(zelvor_qml STATIC)
  endif()
  target_link_libraries(zelvor_qml PUBLIC Qt6::Quick Qt6::QuickControls2 ${libs})
  qt_add_qml_module(zelvor_qml
    URI Zelvor
    VERSION 1.0
    # The application links this library and loads the module from its resources: no plugin.
    NO_PLUGIN
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml/Zelvor"
    QML_FILES ${qml_files}
    SOURCES ${sources}
    DEPENDENCIES QtQuick QtQuick.Controls QtQuick.Layouts QtQuick.Shapes)
  target_include_directories(zelvor_qml PUBLIC "${PROJECT_SOURCE_DIR}/src" PRIVATE ${include_dirs})
  # Qt keeps its generated QML caches and type registrations out of the batches itself.
  zelvor_unity_build(zelvor_qml)
endfunction()
