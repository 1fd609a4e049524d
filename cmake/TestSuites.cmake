# A test program's cases as ctest tests, one per test suite and backend, each one process running that
# group (--gtest_filter). A process per case spent most of the suite's time starting programs; a group
# still runs beside the others (ctest -j), and a failure's output names the failing case.
#
# A group's ctest name is its filter: "Codepage.*" for a plain suite, "KlientTest.*FolderyLat" and
# "KlientTest.*Postgres" for the halves of a suite run on both backends, so `ctest -R KlientTest` and
# `ctest -R FolderyLat` select as before, and `--gtest_filter=NAME` runs the same group by hand.
#
# The groups are listed when ctest starts, from the program's own --gtest_list_tests, and listed anew
# only when the program has changed since.

set(_KSIEGI_LIST_SUITES ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

# ksiegi_test_suites(<target> LABELS <label> ENVIRONMENT <VAR=value>...): the target's groups as tests,
# run in the build tree.
function(ksiegi_test_suites target)
  cmake_parse_arguments(S "" "LABELS" "ENVIRONMENT" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(list_file ${base}_suites.cmake)
  string(CONCAT content
    "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
    "  if(NOT EXISTS \"${list_file}\" OR\n"
    "     NOT \"${list_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
    "     NOT \"${list_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    set(KSIEGI_PROGRAM [==[$<TARGET_FILE:${target}>]==])\n"
    "    set(KSIEGI_WORKING_DIRECTORY [==[${CMAKE_BINARY_DIR}]==])\n"
    "    set(KSIEGI_LABELS [==[${S_LABELS}]==])\n"
    "    set(KSIEGI_ENVIRONMENT [==[${S_ENVIRONMENT}]==])\n"
    "    set(KSIEGI_OUTPUT [==[${list_file}]==])\n"
    "    include([==[${_KSIEGI_LIST_SUITES}]==])\n"
    "  endif()\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
