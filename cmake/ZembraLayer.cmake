# Each target exports only its own folders: it gets an include root of its own
# under the build folder, holding links to those folders alone. So
# "engine/core/world.h" resolves only for code that links the target owning
# engine/core, and an include that runs against the layering fails to compile.
function(zembra_export target)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  # Laid out afresh at every configure: a link left from an earlier layout could
  # otherwise lead a new one into the source tree. Removing never follows a link.
  file(REMOVE_RECURSE "${root}")
  foreach(path ${ARGN})
    set(link "${root}/${path}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${path}" "${link}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# One static library per layer (framework, sdk, game) or engine subsystem, exporting
# the folders (or files) given as EXPORTS. Nothing in a layer relies on a static
# initialiser: component types are registered by each layer's Register...Components.
function(zembra_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;EXPORTS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT L_SOURCES)
    # A layer with no code yet still passes its dependencies on.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  else()
    add_library(${name} STATIC ${L_SOURCES})
    target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  endif()
  zembra_export(${name} ${L_EXPORTS})
endfunction()

# An engine subsystem: the code of one folder of engine/, new files included as
# they appear. DEPS are the subsystems below it that it may include.
function(zembra_engine_module name folder)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${folder}/*.cpp)
  zembra_layer(${name} SOURCES ${sources} EXPORTS engine/${folder} DEPS ${M_DEPS} PRIVATE_DEPS ${M_PRIVATE_DEPS})
endfunction()

# A test executable per layer folder; CTest runs every case in its own process.
function(zembra_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()
