# Warnings for our own targets only; third-party headers come in as SYSTEM.
add_library(vantiro_warnings INTERFACE)
target_compile_options(vantiro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
# GCC 12's optimiser reports std::string concatenation, inlined from its own
# headers, as an overlapping memcpy: a known false positive of that release.
# Unoptimised builds never see it, so their flags stay as they are.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vantiro_warnings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
# CI builds with this on, so a warning cannot land unnoticed.
if(VANTIRO_WERROR)
  target_compile_options(vantiro_warnings INTERFACE -Werror)
endif()
