# Fails when a lower layer includes a higher one: src/common and src/security
# include nothing of src/lib or src/shell, and src/lib includes no GTK or WebKit
# header (every command runs without a display).
# Run: cmake -DSOURCE_DIR=<repository> -P layering.cmake
set(violations "")

function(check_layer folder pattern what)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp"
       "${SOURCE_DIR}/src/${folder}/*.inc")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${pattern})")
    foreach(line ${lines})
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      string(APPEND violations "${name} includes ${what}: ${line}\n")
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_layer(common "lib/|shell/|security/" "a higher layer")
check_layer(security "lib/|shell/" "a higher layer")
check_layer(lib "shell/|gtk/|gdk/|glib|gio/|webkit|webkit2/|jsc/|JavaScriptCore/|libsoup" "the shell or the toolkit")

if(violations)
  message(FATAL_ERROR "Layering broken:\n${violations}")
endif()
message(STATUS "layering holds")
