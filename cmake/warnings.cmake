# The warnings our code builds clean under, as the INTERFACE target bw_warnings; scripts/test
# makes them errors (CMAKE_COMPILE_WARNING_AS_ERROR). lz4 is not our code to keep free of
# warnings, so it never links them: they are options of our targets, not of the build.
add_library(bw_warnings INTERFACE)
# MSVC also covers clang-cl, which takes MSVC's options although its compiler id is Clang.
set(bw_msvc_like $<BOOL:${MSVC}>)
target_compile_options(bw_warnings INTERFACE
  "$<${bw_msvc_like}:/W4>"
  "$<$<NOT:${bw_msvc_like}>:-Wall;-Wextra;-Wpedantic;-Wshadow;-Wconversion;-Wsign-conversion;-Wcast-qual;-Wformat=2;-Wnull-dereference>"
  "$<$<AND:$<NOT:${bw_msvc_like}>,$<COMPILE_LANGUAGE:CXX>>:-Wold-style-cast>")

# Links bw_warnings into every target that compiles something, declared in DIR or below it,
# except in the folders after EXCEPT and below them. Called once all targets exist, so that a
# target added later anywhere in our tree cannot miss the warnings.
function(bw_link_warnings_to_our_targets dir)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" EXCEPT)
  foreach(excepted IN LISTS arg_EXCEPT)
    cmake_path(IS_PREFIX excepted "${dir}" NORMALIZE is_excepted)
    if(is_excepted)
      return()
    endif()
  endforeach()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE bw_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    bw_link_warnings_to_our_targets(${subdir} EXCEPT ${arg_EXCEPT})
  endforeach()
endfunction()
