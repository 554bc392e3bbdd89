# The lz4 1.10.0 block API (lib/lz4.c only: no high-compression functions, no frame format),
# compiled in its default configuration from a source folder that scripts/fetch-lz4 prepares.
# On Windows without that script, the upstream release archive is taken by URL instead.
set(BW_LZ4_SHA256 537512904744b35e232912055ccf8ec66d768639ff3abe5788d90d792ec5f48b)

if(NOT LZ4_SOURCE_DIR)
  if(CMAKE_HOST_WIN32)
    include(FetchContent)
    FetchContent_Declare(lz4
      URL https://github.com/lz4/lz4/archive/refs/tags/v1.10.0.tar.gz
      URL_HASH SHA256=${BW_LZ4_SHA256})
    FetchContent_MakeAvailable(lz4)
    set(LZ4_SOURCE_DIR ${lz4_SOURCE_DIR})
  else()
    message(FATAL_ERROR "LZ4_SOURCE_DIR is not set: run scripts/fetch-lz4 (scripts/build does).")
  endif()
endif()

if(NOT EXISTS ${LZ4_SOURCE_DIR}/lib/lz4.c)
  message(FATAL_ERROR "LZ4_SOURCE_DIR=${LZ4_SOURCE_DIR} holds no lib/lz4.c")
endif()

# An object library so that the host build, the Windows DLL and the benchmark's
# directly linked copy all compile the very same code with the same flags.
add_library(lz4_block OBJECT ${LZ4_SOURCE_DIR}/lib/lz4.c)
target_include_directories(lz4_block PUBLIC ${LZ4_SOURCE_DIR}/lib)
set_target_properties(lz4_block PROPERTIES POSITION_INDEPENDENT_CODE ON C_VISIBILITY_PRESET default)
