# Runs the native morvanta-script on every family script and keeps what it prints, so that the
# Windows programs' globals can be compared with it (script_families_test).
#   cmake -DRUNNER=... -DFAMILIES=folder -DOUT=folder -P native_globals.cmake
if(NOT EXISTS "${RUNNER}")
  message(FATAL_ERROR "the native runner ${RUNNER} is missing: build the native tree's morvanta-script first")
endif()
file(MAKE_DIRECTORY "${OUT}")
file(GLOB scripts "${FAMILIES}/*.txt")
foreach(script ${scripts})
  get_filename_component(name "${script}" NAME)
  execute_process(COMMAND "${RUNNER}" --dump-globals "${script}" OUTPUT_FILE "${OUT}/${name}"
                  ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the native runner ended with ${status}\n${errors}")
  endif()
endforeach()
