# GoogleTest: the Debian package natively; for Windows, the same sources
# (installed by Debian's googletest package) built with the cross compiler.
if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# dv_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One test program, registered with ctest (through Wine for Windows builds).
function(dv_add_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  if(WIN32)
    set(test_main dv_test_main)  # initialises COM
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_LIBS} dv_test_support GTest::gmock ${test_main})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
