# OpenCV 4.6 from Debian's per-module packages (libopencv-core-dev,
# -imgproc-dev, -ml-dev, -objdetect-dev), which ship no CMake package file:
# the four libraries the plant classifier and its model generator use, as
# one interface target with OpenCV's headers as system headers.
if(NOT TARGET vantiro_opencv)
  find_path(VANTIRO_OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
  add_library(vantiro_opencv INTERFACE)
  target_include_directories(vantiro_opencv SYSTEM INTERFACE "${VANTIRO_OPENCV_INCLUDE_DIR}")
  foreach(module core imgproc ml objdetect)
    find_library(VANTIRO_OPENCV_${module}_LIBRARY opencv_${module} REQUIRED)
    target_link_libraries(vantiro_opencv INTERFACE "${VANTIRO_OPENCV_${module}_LIBRARY}")
  endforeach()
endif()
