# Cross build for 64-bit ARM Linux with Debian's aarch64 GCC and the arm64 multiarch libraries
# (scripts/bootstrap --arm64 installs them); the programs it builds run under qemu-user.
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers are shared between the architectures; libraries and package files come from the arm64
# folders only, programs (the build's tools) from the machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, test discovery and the tests that start a built program run it through qemu. It loads the
# arm64 multiarch C library with its own loader (/lib/ld-linux-aarch64.so.1): the cross toolchain's
# copy under /usr/aarch64-linux-gnu is another build of it, and its loader with the multiarch
# libc.so hangs the first thread a program starts.
find_program(BRIM_QEMU NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BRIM_QEMU}")

# Only the engine, the game, the headless runner, the tools and their tests: there are no arm64
# SDL, JVM or Google Benchmark here, so the window host, the JVM tests and the benchmarks are left out.
set(BRIM_LEAVE_OUT hosts/desktop tests/hosts/desktop hosts/jvm bench)
set(CMAKE_DISABLE_FIND_PACKAGE_Java ON)
