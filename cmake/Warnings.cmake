# Our own targets call mirafen_warnings(target); third-party headers are included as SYSTEM.
function(mirafen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(MIRAFEN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds a GoogleTest executable run by CTest. Usage: mirafen_test(name SOURCES a.cpp b.cpp LIBS x y)
function(mirafen_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} mirafen_test_support GTest::gmock GTest::gtest_main GTest::gtest)
  mirafen_warnings(${name})
  set(env "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;MIRAFEN_SOURCE_DIR=${CMAKE_SOURCE_DIR};MIRAFEN_BINARY_DIR=${CMAKE_BINARY_DIR};ASAN_OPTIONS=detect_leaks=0")
  list(APPEND env ${T_ENV})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  # gtest_discover_tests splits a list-valued property into separate arguments (only the first variable
  # would be set), so the environment comes from a script that ctest reads after the discovered tests.
  set(env_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake")
  file(WRITE "${env_script}"
    "if(DEFINED ${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${env_script}")
endfunction()
