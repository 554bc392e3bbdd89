# Cross build of the Windows binaries with Debian's clang and lld, on the mingw-w64 headers
# and libraries and the C++ library of Debian's mingw-w64 GCC (posix threads variant), as
# the gcc toolchain file uses them. A second compiler keeps the code from leaning on one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(bw_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${bw_mingw_triple})
set(CMAKE_CXX_COMPILER_TARGET ${bw_mingw_triple})
set(CMAKE_RC_COMPILER ${bw_mingw_triple}-windres)
# The checks of the DLL's code disassemble with LLVM's objdump here.
set(CMAKE_OBJDUMP llvm-objdump CACHE FILEPATH "objdump for the checks of the binaries")

# The mingw-w64 headers and libraries, and nothing of the host's /usr/include.
set(CMAKE_SYSROOT /usr/${bw_mingw_triple})
set(CMAKE_FIND_ROOT_PATH /usr/${bw_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# clang does not find Debian's mingw-w64 GCC folder (its name ends in -posix), so the GCC
# driver names it: its libgcc, libssp and libstdc++ archives, and its C++ headers.
set(bw_mingw_gcc ${bw_mingw_triple}-g++-posix)
execute_process(COMMAND ${bw_mingw_gcc} -print-libgcc-file-name
                OUTPUT_VARIABLE bw_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
cmake_path(GET bw_libgcc PARENT_PATH bw_gcc_lib_dir)
execute_process(COMMAND ${bw_mingw_gcc} -xc++ -E -v -
                INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE bw_gcc_search COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n /[^\n]*/c\\+\\+[^\n]*" bw_cxx_dirs "${bw_gcc_search}")
list(TRANSFORM bw_cxx_dirs STRIP)
if(NOT bw_cxx_dirs)
  message(FATAL_ERROR "${bw_mingw_gcc} names no C++ library headers")
endif()
# With the sysroot, clang itself adds no C++ library folder (neither the host's).
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${bw_cxx_dirs})

# Static C and C++ runtimes and winpthread, as with gcc: the binaries import system DLLs
# only. GCC's posix driver adds winpthread itself; clang's does not, and libstdc++ calls it
# (lld takes a symbol from an archive wherever the archive stands on the line).
set(bw_link "-static -fuse-ld=lld -L${bw_gcc_lib_dir} -lpthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${bw_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${bw_link}")

# ctest runs cross-built test programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
