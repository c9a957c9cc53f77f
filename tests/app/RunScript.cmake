# Runs one script through the built `vantiro` binary as a user would:
#   vantiro --headless --script SCRIPT
# Comment lines at the top of the script say what must come out:
#   # expect-exit: N             the exit status (default 0)
#   # expect-stderr: TEXT        standard error contains TEXT (may repeat)
#   # expect-stdout-lines: N     this many JSON lines were printed
# Every printed line must be one JSON object, and no sanitizer may speak.
if(NOT VANTIRO OR NOT SCRIPT)
  message(FATAL_ERROR "usage: cmake -DVANTIRO=<binary> -DSCRIPT=<file.vsc> -P RunScript.cmake")
endif()

file(STRINGS "${SCRIPT}" lines)
set(wanted_exit 0)
set(wanted_stderr "")
set(wanted_lines "")
foreach(line IN LISTS lines)
  if(line MATCHES "^# expect-exit: *([0-9]+)")
    set(wanted_exit "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# expect-stderr: *(.*)$")
    list(APPEND wanted_stderr "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# expect-stdout-lines: *([0-9]+)")
    set(wanted_lines "${CMAKE_MATCH_1}")
  endif()
endforeach()

execute_process(
  COMMAND "${VANTIRO}" --headless --script "${SCRIPT}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)

if(NOT status STREQUAL wanted_exit)
  message(FATAL_ERROR "exit status ${status}, wanted ${wanted_exit}\nstderr:\n${err}\nstdout:\n${out}")
endif()
# A sanitizer build reports memory and undefined-behaviour faults here; its
# exit status alone could pass for a script's expected failure.
if(err MATCHES "Sanitizer|runtime error:")
  message(FATAL_ERROR "a sanitizer reported a fault\nstderr:\n${err}")
endif()
foreach(fragment IN LISTS wanted_stderr)
  string(FIND "${err}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks \"${fragment}\"\nstderr:\n${err}")
  endif()
endforeach()

string(REGEX REPLACE "\n$" "" trimmed "${out}")
set(count 0)
if(NOT trimmed STREQUAL "")
  string(REPLACE "\n" ";" printed "${trimmed}")
  foreach(json IN LISTS printed)
    string(JSON kind ERROR_VARIABLE bad TYPE "${json}")
    if(bad OR NOT kind STREQUAL "OBJECT")
      message(FATAL_ERROR "a printed line is not a JSON object: ${json}")
    endif()
    math(EXPR count "${count} + 1")
  endforeach()
endif()
if(NOT wanted_lines STREQUAL "" AND NOT count EQUAL wanted_lines)
  message(FATAL_ERROR "${count} JSON lines printed, wanted ${wanted_lines}\nstdout:\n${out}")
endif()
message(STATUS "${SCRIPT}: exit ${status}, ${count} JSON lines")
