# Run by ctest as it starts (see TestSuites.cmake): lists a test program's cases and writes its groups
# as tests to KSIEGI_OUTPUT. Given KSIEGI_PROGRAM, KSIEGI_WORKING_DIRECTORY, KSIEGI_LABELS and
# KSIEGI_ENVIRONMENT.

execute_process(COMMAND ${KSIEGI_PROGRAM} --gtest_list_tests
  WORKING_DIRECTORY ${KSIEGI_WORKING_DIRECTORY}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${KSIEGI_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# Parameter values printed after a case's name may hold the characters CMake's lists split on.
string(REPLACE "[" "<" listing "${listing}")
string(REPLACE "]" ">" listing "${listing}")
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

# A case of a suite run on both backends ends with the backend's name (".../FolderyLat", "..._Postgres").
set(backends FolderyLat Postgres)
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  string(FIND "${line}" "  #" comment)
  if(comment GREATER -1)
    string(SUBSTRING "${line}" 0 ${comment} line)
  endif()
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" id)
    list(APPEND suites "${suite}")
    set(groups_${id} "")
  elseif(line MATCHES "^  (.+)$" AND NOT suite STREQUAL "")
    set(name "${CMAKE_MATCH_1}")
    set(group "")
    foreach(b IN LISTS backends)
      if(name MATCHES "${b}$")
        set(group "${b}")
      endif()
    endforeach()
    list(APPEND groups_${id} "<${group}>")
  endif()
endforeach()

set(out "")
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" id)
  list(REMOVE_DUPLICATES groups_${id})
  set(split "")
  foreach(b IN LISTS backends)
    list(FIND groups_${id} "<${b}>" at)
    if(at GREATER -1)
      list(APPEND split "${suite}.*${b}")
    endif()
  endforeach()
  set(filters ${split})
  list(FIND groups_${id} "<>" at)
  if(at GREATER -1)
    if(split)
      # The suite's cases outside its backend halves, which would otherwise run twice.
      string(REPLACE ";" ":" others "${split}")
      list(APPEND filters "${suite}.*-${others}")
    else()
      list(APPEND filters "${suite}.*")
    endif()
  endif()
  foreach(f IN LISTS filters)
    string(APPEND out
      "add_test([==[${f}]==] [==[${KSIEGI_PROGRAM}]==] [==[--gtest_filter=${f}]==])\n"
      "set_tests_properties([==[${f}]==] PROPERTIES WORKING_DIRECTORY [==[${KSIEGI_WORKING_DIRECTORY}]==]"
      " LABELS [==[${KSIEGI_LABELS}]==] ENVIRONMENT [==[${KSIEGI_ENVIRONMENT}]==])\n")
  endforeach()
endforeach()
file(WRITE "${KSIEGI_OUTPUT}" "${out}")
