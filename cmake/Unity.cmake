# Unity builds: the sources of a target compiled in batches, one compiler run per batch. Set here once for
# every target. Files of a batch share one anonymous namespace and all their headers: the batches are
# chosen so that no name means two things in one (cmake/unity-groups.py); a clash it cannot see fails
# the build with a redefinition or an ambiguity, mended by a rename or by listing the file below.
# Configure again after giving a file a new file-local name, so that its batch is chosen anew.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's sources in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "Sources in one unity batch")
set(CMAKE_UNITY_BUILD_UNIQUE_ID KSIEGI_UNITY_ID)
if(CMAKE_UNITY_BUILD)
  # The warning is for a header's class holding a type of a file's own; in a batch every file is a header.
  add_compile_options(-Wno-subobject-linkage)
endif()

# Files compiled alone, each with the reason it cannot share a batch (paths from the source root).
# In a target's batches (UNITY_BUILD_MODE GROUP), a file of no group is compiled alone.
set(KSIEGI_UNITY_ALONE
  # It includes the front end's class Desktop, which the desktop tests' own Desktop() would then meet.
  platform/desktop/tests/DesktopTestMain.cpp
)

# Every class registers through an object named kRejestracja (functions through kFunkcje) in its file's
# anonymous namespace: in a batch each file's object gets a name of its own.
set(_KSIEGI_UNITY_CODE_BEFORE [=[
#define KSIEGI_UNITY_JOIN2(a, b) a##b
#define KSIEGI_UNITY_JOIN(a, b) KSIEGI_UNITY_JOIN2(a, b)
#define kRejestracja KSIEGI_UNITY_JOIN(kRejestracja_, KSIEGI_UNITY_ID)
#define kFunkcje KSIEGI_UNITY_JOIN(kFunkcje_, KSIEGI_UNITY_ID)]=])
set(_KSIEGI_UNITY_CODE_AFTER [=[
#undef kRejestracja
#undef kFunkcje]=])
set(_KSIEGI_UNITY_GROUPS ${CMAKE_CURRENT_LIST_DIR}/unity-groups.py)

# ksiegi_unity_batches(): called once the tree is read; batches every target's sources
# (cmake/unity-groups.py keeps files whose own names would meet apart) and compiles the files listed
# above alone.
function(ksiegi_unity_batches)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(listing "")
  set(all_targets "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      list(APPEND all_targets ${t})
      set_target_properties(${t} PROPERTIES UNITY_BUILD_MODE GROUP
        UNITY_BUILD_CODE_BEFORE_INCLUDE "${_KSIEGI_UNITY_CODE_BEFORE}"
        UNITY_BUILD_CODE_AFTER_INCLUDE "${_KSIEGI_UNITY_CODE_AFTER}")
      get_target_property(home ${t} SOURCE_DIR)
      get_target_property(sources ${t} SOURCES)
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${home} NORMALIZE)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
        if(source MATCHES "\\.cpp$" AND NOT rel IN_LIST KSIEGI_UNITY_ALONE
           AND NOT source MATCHES "^${CMAKE_BINARY_DIR}/")
          string(APPEND listing "${t}\t${home}\t${source}\n")
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(size EQUAL 0)
    set(size 1000000)
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/unity-sources.txt "${listing}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${_KSIEGI_UNITY_GROUPS} ${CMAKE_BINARY_DIR}/unity-sources.txt
                          ${size} ${CMAKE_BINARY_DIR}/unity-groups.txt ${CMAKE_SOURCE_DIR}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${CMAKE_BINARY_DIR}/unity-groups.txt assignments)
  foreach(line IN LISTS assignments)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 home)
    list(GET fields 1 source)
    list(GET fields 2 group)
    if(group)
      set_source_files_properties(${source} DIRECTORY ${home} PROPERTIES UNITY_GROUP ${group})
    endif()
  endforeach()
endfunction()
