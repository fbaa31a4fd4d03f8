# Every number the calculator shows must come out of plain IEEE double
# arithmetic in the written order: no fused multiply-add, no fast-math, and no
# x87 excess precision (with it the reset state's 49 hit points floor to 48).
add_library(vkcalc_arithmetic INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(vkcalc_arithmetic INTERFACE -ffp-contract=off -fno-fast-math)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$" OR
     (CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "86"))
    target_compile_options(vkcalc_arithmetic INTERFACE -msse2 -mfpmath=sse)
  endif()
elseif(MSVC)
  # /fp:precise forbids contraction; a 32-bit build gets SSE2 by default.
  target_compile_options(vkcalc_arithmetic INTERFACE /fp:precise)
endif()
