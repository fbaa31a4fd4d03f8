add_library(vkcalc_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(vkcalc_warnings INTERFACE -Wall -Wextra -Wpedantic)
  if(VKCALC_WERROR)
    target_compile_options(vkcalc_warnings INTERFACE -Werror)
  endif()
elseif(MSVC)
  target_compile_options(vkcalc_warnings INTERFACE /W4 $<$<BOOL:${VKCALC_WERROR}>:/WX>)
endif()

# "undefined" takes in the vptr check (a call on an object of the wrong
# dynamic type, such as one whose destructor has begun); every finding stops
# the program (tests/sanitizer checks both).
if(VKCALC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
