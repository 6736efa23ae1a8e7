# Without any display the executable must end with exit code 101 and the shell's
# failure message on standard error, having touched no data directory.
string(RANDOM LENGTH 12 suffix)
set(home "${CMAKE_CURRENT_BINARY_DIR}/no-display-${suffix}")
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=${home} "${APP}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 30)
if(NOT code EQUAL 101)
  message(FATAL_ERROR "exit code ${code}, expected 101; stderr: ${err}")
endif()
if(NOT err MATCHES "^error while running Corvinalis: [^\n]+\n$")
  message(FATAL_ERROR "unexpected standard error: '${err}'")
endif()
if(EXISTS "${home}")
  message(FATAL_ERROR "a failed start created ${home}")
endif()
