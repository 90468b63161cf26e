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
# A script passes when it exits with status 0.
function(kx_script_tests prefix dir)
  file(GLOB scripts CONFIGURE_DEPENDS ${dir}/*.vs)
  foreach(script ${scripts})
    get_filename_component(base ${script} NAME_WE)
    add_test(NAME ${prefix}.${base} COMMAND velloc ${script} WORKING_DIRECTORY ${dir})
    set_tests_properties(${prefix}.${base} PROPERTIES TIMEOUT 120
      ENVIRONMENT "KX_BUILD_DIR=${CMAKE_BINARY_DIR};KX_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
