# Shared helpers: every folder of src/ is one library; every folder of tests/ one test program.

set(KENO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
# GCC 12 at -O3 reports impossible overlaps inside std::string's own code (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KENO_WARNINGS -Wno-restrict)
endif()

function(keno_warnings target)
  target_compile_options(${target} PRIVATE ${KENO_WARNINGS})
  if(KENO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# keno_layer_root(TARGET DIR): the include root of one layer, DIR a folder of src/. It holds the
# headers of that folder alone (its sub-folders are layers of their own), each linked into the
# build as DIR/<name>; TARGET and whatever links it see them, and a library sees the roots of
# what it links and no others. So a header of a layer above, however its include is spelt, is
# not found: the compiler refuses what cmake/check_layers.cmake refuses. Each header is linked,
# not its folder, so that a path through the folder ("rules/../game/game.h") leads nowhere.
function(keno_layer_root target dir)
  get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH layer "${PROJECT_SOURCE_DIR}/src" "${dir}")
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(GLOB headers CONFIGURE_DEPENDS "${dir}/*.h" "${dir}/*.hpp" "${dir}/*.inl")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${layer}")
  foreach(header ${headers})
    get_filename_component(file_name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/${layer}/${file_name}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# keno_library(NAME DIR [DEPS ...]): a static library of every .cpp in DIR, a folder of src/ and
# one layer, seeing the headers of its own layer and of the libraries it links.
function(keno_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  keno_layer_root(${name} "${dir}")
  target_link_libraries(${name} PUBLIC ${ARGN})
  keno_warnings(${name})
endfunction()

# keno_test(NAME DIR [DEPS ...] [LABELS LABEL ...] [TIMEOUT SECONDS]): one GoogleTest program of
# every *_test.cpp in DIR; its tests carry the labels given (./dev test leaves out those matching
# 'long') and the time limit given.
function(keno_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 KENO_TEST "" "TIMEOUT" "LABELS")
  keno_test_folder_read("${dir}")
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${KENO_TEST_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KENO_ASSET_DIR="${KENO_ASSET_DIR}"
                                             KENO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  keno_warnings(${name})
  # CTest's names are GoogleTest's own, which every parameterised case gets from its name
  # generator; without NO_PRETTY_VALUES CMake would append the parameter as printed.
  set(properties)
  if(KENO_TEST_LABELS)
    list(APPEND properties LABELS "${KENO_TEST_LABELS}")
  endif()
  if(KENO_TEST_TIMEOUT)
    list(APPEND properties TIMEOUT ${KENO_TEST_TIMEOUT})
  endif()
  if(properties)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

# keno_test_folder_read(DIR): DIR, a folder of tests/, has its program, or has none in this build
# because the build lacks what it needs (SDL, keno-sim).
function(keno_test_folder_read dir)
  get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY KENO_TEST_FOLDERS "${dir}")
endfunction()

# keno_check_test_folders(): every *_test.cpp under the current folder is in a folder some
# keno_test() reads; one moved to a folder without a program would otherwise never be built.
function(keno_check_test_folders)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  get_property(folders GLOBAL PROPERTY KENO_TEST_FOLDERS)
  foreach(source ${sources})
    get_filename_component(folder "${source}" DIRECTORY)
    if(NOT folder IN_LIST folders)
      file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${source}")
      message(FATAL_ERROR "${shown}: no test program is built from its folder; give the folder "
                          "its keno_test() in tests/CMakeLists.txt or move the file to the "
                          "folder of what it tests")
    endif()
  endforeach()
endfunction()
