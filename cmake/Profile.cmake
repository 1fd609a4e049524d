# Profile-guided optimisation (scripts/build-profiled): KSIEGI_PROFILE=generate builds code that counts
# its branches and calls into KSIEGI_PROFILE_DIR as it runs; =use compiles with those counts, so that g++
# lays the code the training ran out for the instruction cache and inlines along its hot paths.
set(KSIEGI_PROFILE "" CACHE STRING "Profile-guided optimisation: generate, use or empty")
set(KSIEGI_PROFILE_DIR "" CACHE PATH "Where the profile is written (generate) and read (use)")
if(KSIEGI_PROFILE)
  if(NOT KSIEGI_PROFILE_DIR)
    message(FATAL_ERROR "KSIEGI_PROFILE needs KSIEGI_PROFILE_DIR")
  endif()
  # The two builds are in different folders: a unit's profile is named by its object's path in its own.
  set(prefix -fprofile-prefix-path=${CMAKE_BINARY_DIR})
  if(KSIEGI_PROFILE STREQUAL "generate")
    add_compile_options(-fprofile-generate=${KSIEGI_PROFILE_DIR} ${prefix})
    add_link_options(-fprofile-generate=${KSIEGI_PROFILE_DIR})
  elseif(KSIEGI_PROFILE STREQUAL "use")
    # Code the training never ran is compiled as without a profile, not for size; units of programs the
    # training did not build have none.
    add_compile_options(-fprofile-use=${KSIEGI_PROFILE_DIR} ${prefix} -fprofile-partial-training
                        -Wno-missing-profile)
  else()
    message(FATAL_ERROR "KSIEGI_PROFILE is generate, use or empty, not ${KSIEGI_PROFILE}")
  endif()
endif()
