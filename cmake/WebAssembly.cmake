# The engine's WebAssembly module, built beside the desktop program from the
# same sources with Debian's clang 19 for wasm32-wasi, when that tool chain is
# installed (scripts/setup.sh installs it for the tests). The module lands in
# ${PROJECT_BINARY_DIR}/wasm/vkcalc_engine.wasm.
option(VKCALC_WASM "Build the engine's WebAssembly module when its tool chain is installed" ON)
set(VKCALC_WASM_MODULE "")
if(NOT VKCALC_WASM OR CMAKE_CROSSCOMPILING)
  return()
endif()

find_program(VKCALC_CLANG_19 clang++-19)
find_program(VKCALC_WASM_LD_19 wasm-ld-19)
find_program(VKCALC_WASM_OPT wasm-opt)
find_file(VKCALC_WASM_LIBCXX libc++.a PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH)
if(NOT VKCALC_CLANG_19 OR NOT VKCALC_WASM_LD_19 OR NOT VKCALC_WASM_OPT OR NOT VKCALC_WASM_LIBCXX)
  message(STATUS "WebAssembly tool chain not found: the engine's module and its parity test are left out "
                 "(Debian: clang-19 lld-19 libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32 binaryen)")
  return()
endif()

include(ExternalProject)
ExternalProject_Add(vkcalc_wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/wasm
  CMAKE_ARGS -G Ninja -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake
             -DCMAKE_BUILD_TYPE=MinSizeRel -DVKCALC_WERROR=${VKCALC_WERROR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${PROJECT_BINARY_DIR}/wasm/vkcalc_engine.wasm
  USES_TERMINAL_BUILD TRUE)
set(VKCALC_WASM_MODULE ${PROJECT_BINARY_DIR}/wasm/vkcalc_engine.wasm)
