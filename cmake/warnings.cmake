# The warnings of the game's own code, set on each target that compiles it.
# With BEIGEBOX_WERROR every warning stops the build: CI builds so, and a
# warning is mended where it is raised rather than left for the next reader.
option(BEIGEBOX_WERROR "Treat every compiler warning as an error (CI builds with it)" OFF)

function(beigebox_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${BEIGEBOX_WERROR}>:-Werror>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang takes a routine that starts a fresh copy of itself when it ends
    # (the autosave, the play-time clock) for a call that never returns.
    target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
  endif()
endfunction()

# Every target that compiles code in the calling directory gets the
# warnings, so that a target added later cannot be left without them.
function(beigebox_warnings_for_directory)
  get_property(targets DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "SHARED_LIBRARY"
       OR type STREQUAL "OBJECT_LIBRARY")
      beigebox_warnings(${target})
    endif()
  endforeach()
endfunction()
