# Writes the ctest file of one test program: a ctest test per test suite, which runs that suite's
# tests in one process (--gtest_filter=Suite.*). Run after every link of the program:
#   cmake -D PROGRAM=path -D OUTPUT=file -D WORKING_DIRECTORY=dir -P tests/suite_tests.cmake
# A test process's start and end (the sanitizer runtime, the program's registration, the leak
# scan) cost more than most tests: paid once per suite, they no longer outweigh the tests. The
# tests of a suite share a fixture and are written to follow one another; the test main gives
# each test the log and archive layer of a fresh process.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  RESULT_VARIABLE status
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
endif()
set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line starts at the margin and ends with its dot, before any "# TypeParam" note;
  # its tests' lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script "add_test([=[${suite}]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIRECTORY}\")\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
