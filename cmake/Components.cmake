# One place that knows how a folder of sources becomes part of a library, its tests and its benchmarks.
# Sources are found by glob so that adding a class is adding its two files.

# The test programs' optimisation and debug levels in the usual build (RelWithDebInfo).
set(KSIEGI_TEST_FLAGS "-O1;-g1" CACHE STRING "Optimisation and debug options of the test programs")

# ksiegi_sources(<out-var> <dir>...): the .cpp files of the folders, tests/ and benchmarks/ left out.
function(ksiegi_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/(tests|benchmarks|testdata)/")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# ksiegi_tests(<name> <dir> LIBS <libs>... [SUPPORT <library>]): one test program of <dir>/tests/*.cpp,
# when there is any, on the test support library (platform_testing unless named).
function(ksiegi_tests name dir)
  cmake_parse_arguments(T "" "SUPPORT" "LIBS" ${ARGN})
  if(NOT T_SUPPORT)
    set(T_SUPPORT platform_testing)
  endif()
  file(GLOB found CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${T_SUPPORT} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${dir}/tests)
  # The test-only tables of the folder's tests, with their column handles (tests/dictionary/*.xdl).
  if(IS_DIRECTORY ${dir}/tests/dictionary)
    ksiegi_dictionary(${name} ${dir}/tests/dictionary)
  endif()
  # A warning in a test is a fault the test may hide; but g++ 12 optimising (the Release build of
  # scripts/bench) takes "text" + std::to_string(n) for an overlapping copy, a known false alarm.
  target_compile_options(${name} PRIVATE -Werror -Wno-error=restrict)
  # Test code needs no full optimisation nor full debug information: a test unit builds in about two
  # thirds of the time, and a failure still names its line.
  target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo>:${KSIEGI_TEST_FLAGS}>")
  target_compile_definitions(${name} PRIVATE KSIEGI_TESTDATA="${dir}/tests/testdata")
  ksiegi_test_suites(${name} LABELS ${name} ENVIRONMENT "TZ=Europe/Warsaw;LC_ALL=C.UTF-8")
endfunction()

# ksiegi_benchmarks(<name> <dir> LIBS <libs>...): one benchmark program of <dir>/benchmarks/*.cpp.
function(ksiegi_benchmarks name dir)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  if(NOT KSIEGI_BENCHMARKS)
    return()
  endif()
  file(GLOB found CONFIGURE_DEPENDS ${dir}/benchmarks/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${B_LIBS} platform_testing benchmark::benchmark)
endfunction()

# ksiegi_folder_tests(<prefix> <root> LIBS <libs>...): a test program (and benchmark program) for every
# folder below <root> that has a tests/ (benchmarks/) folder: <prefix>_<folder path with _>_tests. A test
# program made before, with libraries of its own, is left as it is.
function(ksiegi_folder_tests prefix root)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE markers LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/*)
  foreach(m IN LISTS markers)
    if(IS_DIRECTORY ${m})
      get_filename_component(leaf ${m} NAME)
      get_filename_component(parent ${m} DIRECTORY)
      file(RELATIVE_PATH rel ${root} ${parent})
      string(REPLACE "/" "_" rel "${rel}")
      string(REPLACE "-" "_" rel "${rel}")
      if(rel STREQUAL "")
        set(stem ${prefix})
      else()
        set(stem ${prefix}_${rel})
      endif()
      if(leaf STREQUAL "tests" AND NOT TARGET ${stem}_tests)
        ksiegi_tests(${stem}_tests ${parent} LIBS ${T_LIBS})
      elseif(leaf STREQUAL "benchmarks")
        ksiegi_benchmarks(${stem}_bench ${parent} LIBS ${T_LIBS})
      endif()
    endif()
  endforeach()
endfunction()
