# The subsystems' libraries, checked on the stand-in project of link-order/:
# it builds when each library calls and links only the ones before it, its
# link check fails the build when the first library calls into the second,
# and its configuration fails when the first links the second.
#   cmake -DSCRIPT=scripts/link-order.cmake -DWORK=DIR [-DGENERATOR=G] [-DCOMPILER=C++] -P LinkOrderTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/SourceCheckTest.cmake)

# Configures and builds the stand-in project with the case.
function(expect_build name expect)
  get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
  set(build "${WORK}/${name}")
  file(REMOVE_RECURSE "${build}")
  set(options "")
  if(GENERATOR)
    list(APPEND options -G "${GENERATOR}")
  endif()
  if(COMPILER)
    list(APPEND options "-DCMAKE_CXX_COMPILER=${COMPILER}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${here}/link-order" -B "${build}" ${options}
                          -DSCRIPT=${SCRIPT} -DCASE=${name}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(result EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE more)
    # The linker's complaint is printed by the build tool on its output.
    string(APPEND errors "${output}${more}")
  endif()
  expect_result(${name} "${expect}" "${result}" "${errors}")
endfunction()

expect_build(clean PASS)
expect_build(upward-call "undefined reference to `Second()'")
expect_build(upward-link "a library links only the ones before it: first links second")
