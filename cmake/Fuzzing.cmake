# A build for libFuzzer (scripts/fuzz.sh): clang, with every library of the
# program instrumented for coverage and checked by AddressSanitizer and
# UndefinedBehaviorSanitizer; the fuzz targets link libFuzzer's own main.
option(VKCALC_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)
if(VKCALC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VKCALC_FUZZ needs clang: configure with CXX=clang++ (Debian: clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
