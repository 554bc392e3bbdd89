# Where the lz4 1.10.0 source is: the folder named by the environment's LZ4_SOURCE_DIR
# (scripts/fetch-lz4 prints it), else the cache's LZ4_SOURCE_DIR, else, on Windows only, the
# upstream release archive, checked by SHA-256. Only a folder that holds lib/lz4.c reaches
# the cache: an empty or wrong value would fail this configure and every build after it.
set(BW_LZ4_SHA256 537512904744b35e232912055ccf8ec66d768639ff3abe5788d90d792ec5f48b)

if(NOT "$ENV{LZ4_SOURCE_DIR}" STREQUAL "")
  set(lz4_source_dir "$ENV{LZ4_SOURCE_DIR}")
elseif(LZ4_SOURCE_DIR)
  set(lz4_source_dir "${LZ4_SOURCE_DIR}")
elseif(CMAKE_HOST_WIN32)
  include(FetchContent)
  FetchContent_Declare(lz4
    URL https://github.com/lz4/lz4/archive/refs/tags/v1.10.0.tar.gz
    URL_HASH SHA256=${BW_LZ4_SHA256})
  FetchContent_MakeAvailable(lz4)
  set(lz4_source_dir "${lz4_SOURCE_DIR}")
else()
  unset(LZ4_SOURCE_DIR CACHE)
  message(FATAL_ERROR "LZ4_SOURCE_DIR is not set: run scripts/fetch-lz4 (scripts/build does).")
endif()

if(NOT EXISTS "${lz4_source_dir}/lib/lz4.c")
  unset(LZ4_SOURCE_DIR CACHE)
  message(FATAL_ERROR "LZ4_SOURCE_DIR=${lz4_source_dir} holds no lib/lz4.c")
endif()
set(LZ4_SOURCE_DIR "${lz4_source_dir}" CACHE PATH "The lz4 1.10.0 source folder (scripts/fetch-lz4 prints it)" FORCE)
