# Helpers for the test folders.
find_package(GTest REQUIRED)

# kx_gtest(NAME sources... LIBS libs...): one GoogleTest executable registered with CTest.
function(kx_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE KX_BUILD_DIR="${CMAKE_BINARY_DIR}"
                             KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "KX_BUILD_DIR=${CMAKE_BINARY_DIR};KX_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen")
endfunction()

# kx_script_tests(PREFIX dir): every *.vs script in dir runs through velloc as one test.
# A script passes when it exits with status 0; it may call the test hooks (velloc --test-hooks).
function(kx_script_tests prefix dir)
  file(GLOB scripts CONFIGURE_DEPENDS ${dir}/*.vs)
  foreach(script ${scripts})
    get_filename_component(base ${script} NAME_WE)
    add_test(NAME ${prefix}.${base} COMMAND velloc --test-hooks ${script} WORKING_DIRECTORY ${dir})
    set_tests_properties(${prefix}.${base} PROPERTIES TIMEOUT 120
      ENVIRONMENT "KX_BUILD_DIR=${CMAKE_BINARY_DIR};KX_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# kx_add_subfolders(): adds every folder below the current one that has a CMakeLists.txt, in
# name order, so that a new subsystem needs no edit of its parent's list.
macro(kx_add_subfolders)
  file(GLOB _kx_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _kx_children)
  foreach(_kx_dir ${_kx_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_kx_dir} AND
       EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_kx_dir}/CMakeLists.txt)
      add_subdirectory(${_kx_dir})
    endif()
  endforeach()
endmacro()
