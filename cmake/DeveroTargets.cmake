# Common compile settings for every target of the project.
add_library(devero_options INTERFACE)
target_compile_options(devero_options INTERFACE -Wall -Wextra)
if(DEVERO_WERROR)
  target_compile_options(devero_options INTERFACE -Werror)
endif()
if(DEVERO_SANITIZE)
  target_compile_options(devero_options INTERFACE -fsanitize=${DEVERO_SANITIZE} -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=all)
  target_link_options(devero_options INTERFACE -fsanitize=${DEVERO_SANITIZE})
endif()

# The folders of src/ that each folder's code may include: its own and the layers below it.
# A library gets an include root holding links to these folders only, so an upward include
# does not compile. app/ and the programs beside it (cli/, tools, tests, benchmarks, fuzzers)
# see everything.
set(DEVERO_LAYERS platform paths keys profile macro device ui app)
set(DEVERO_SEES_platform platform)
set(DEVERO_SEES_paths paths platform)
set(DEVERO_SEES_keys keys)
set(DEVERO_SEES_profile profile platform)
set(DEVERO_SEES_macro macro keys paths platform)
set(DEVERO_SEES_device device macro profile keys paths platform)
set(DEVERO_SEES_ui ui device macro profile keys paths platform)
set(DEVERO_SEES_app ${DEVERO_LAYERS})

# The include root of `layer` in the build tree: one link per folder that layer may see.
function(devero_layer_include_root layer out_var)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  set(${out_var} ${root} PARENT_SCOPE)
  get_property(done GLOBAL PROPERTY DEVERO_LAYER_ROOT_${layer})
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY DEVERO_LAYER_ROOT_${layer} TRUE)
  file(MAKE_DIRECTORY ${root})
  # A folder the layer no longer sees loses its link (removing a link leaves its folder alone).
  file(GLOB existing LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  foreach(entry IN LISTS existing)
    if(NOT entry IN_LIST DEVERO_SEES_${layer})
      file(REMOVE ${root}/${entry})
    endif()
  endforeach()
  foreach(folder IN LISTS DEVERO_SEES_${layer})
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The layer of the code in `dir`: the folder of src/ it lies in; empty outside src/.
function(devero_layer_of dir out_var)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${dir})
  string(REGEX REPLACE "/.*" "" layer "${relative}")
  if(NOT layer IN_LIST DEVERO_LAYERS)
    set(layer "")
  endif()
  set(${out_var} "${layer}" PARENT_SCOPE)
endfunction()

# Lets a program above the layers (a test, a benchmark, a tool) include any folder of src/.
function(devero_sees_all_layers target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()

# devero_library(NAME SOURCES... DEPS ...): one static library of a subsystem, seeing the
# layers its folder may use.
function(devero_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  devero_layer_of(${CMAKE_CURRENT_SOURCE_DIR} layer)
  if(layer)
    devero_layer_include_root(${layer} root)
  else()
    devero_layer_include_root(app root)
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC devero_options ${ARG_DEPS})
endfunction()

# devero_test(NAME [QT] SOURCES... DEPS ... [LABELS ...]): one GoogleTest program registered
# with CTest. QT programs run their tests inside a QApplication.
function(devero_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  devero_sees_all_layers(${name})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE devero_options devero_test_support devero_qt_test_main
                                          ${ARG_DEPS} GTest::gmock GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE devero_options devero_test_support ${ARG_DEPS}
                                          GTest::gmock GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
