# Warnings for our own targets only; third-party headers come in as SYSTEM.
add_library(vantiro_warnings INTERFACE)
target_compile_options(vantiro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
# CI builds with this on, so a warning cannot land unnoticed.
if(VANTIRO_WERROR)
  target_compile_options(vantiro_warnings INTERFACE -Werror)
endif()
