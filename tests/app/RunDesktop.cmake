# Runs `vantiro` as a person or a CI job would and checks what comes out.
#   -DMODE=snapshot  a headless script's `snapshot` writes a real PNG into --output-dir
#   -DMODE=window    the window under Xvfb: frames drawn, a screenshot, a clean
#                    exit, the settings remembered, and its recording replays headless
#   -DMODE=nodisplay without a display the window refuses with status 4, pointing to --headless
# -DVANTIRO=<binary> -DCHECK=<vantiro_png_check> -DWORK=<scratch folder> -DSCRIPT=<file.vsc>
foreach(var MODE VANTIRO CHECK WORK)
  if(NOT ${var})
    message(FATAL_ERROR "RunDesktop.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_clean status out err what)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: exit status ${status}\nstderr:\n${err}\nstdout:\n${out}")
  endif()
  if(err MATCHES "Sanitizer|runtime error:")
    message(FATAL_ERROR "${what}: a sanitizer reported a fault\nstderr:\n${err}")
  endif()
endfunction()

function(check_png file)
  execute_process(COMMAND "${CHECK}" "${file}" 780 1688 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the picture is wrong: ${err}${out}")
  endif()
  message(STATUS "${out}")
endfunction()

if(MODE STREQUAL "snapshot")
  execute_process(
    COMMAND "${VANTIRO}" --headless --script "${SCRIPT}" --output-dir "${WORK}/pictures"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  expect_clean("${status}" "${out}" "${err}" "the snapshot script")
  check_png("${WORK}/pictures/screen.png")

elseif(MODE STREQUAL "window")
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    message(FATAL_ERROR "xvfb-run is not installed (Debian packages xvfb and xauth; scripts/install-deps.sh installs them): the window cannot be tested")
  endif()
  # Mouse and keyboard input cannot be injected here, so the recording holds
  # the start pose and the frames: enough to show it replays cleanly.
  execute_process(
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24" "${VANTIRO}" --data-dir "${WORK}/data"
      --exit-after-frames 90 --screenshot-at-exit "${WORK}/window.png" --record "${WORK}/session.vsc"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  expect_clean("${status}" "${out}" "${err}" "the window")
  check_png("${WORK}/window.png")
  if(NOT EXISTS "${WORK}/data/config/desktop.json")
    message(FATAL_ERROR "the window did not remember its settings in data/config/desktop.json")
  endif()
  file(READ "${WORK}/session.vsc" recorded)
  if(NOT recorded MATCHES "seed 5489\nroom living-room\n" OR NOT recorded MATCHES "frames 90\n")
    message(FATAL_ERROR "the recording lacks its start or its 90 frames:\n${recorded}")
  endif()
  execute_process(
    COMMAND "${VANTIRO}" --headless --script "${WORK}/session.vsc"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  expect_clean("${status}" "${out}" "${err}" "replaying the recording")

elseif(MODE STREQUAL "nodisplay")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${VANTIRO}" --data-dir "${WORK}/data"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 4 OR NOT err MATCHES "--headless")
    message(FATAL_ERROR "without a display: exit ${status}, wanted 4 and a pointer to --headless\nstderr:\n${err}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
