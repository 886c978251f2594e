# The order of building's check on small trees written here: it passes when
# every include runs to the file's own step or an earlier one, fails naming a
# file that includes a header of a later step.
#   cmake -DSCRIPT=scripts/layer-order.cmake -DWORK=DIR -P LayerOrderTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/SourceCheckTest.cmake)

# Runs the check over the tree and expects PASS or a failure whose text holds
# `expect`.
function(expect_check name expect)
  file(REMOVE "${WORK}/${name}.stamp")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK}/${name}
                          -DSTAMP=${WORK}/${name}.stamp -P "${SCRIPT}"
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expect STREQUAL "PASS" AND NOT EXISTS "${WORK}/${name}.stamp")
    set(result "no stamp")
  endif()
  expect_result(${name} "${expect}" "${result}" "${errors}")
endfunction()

set(base
  "platform/win.h" "#include <cstdint>"
  "foundation/String.h" "#include \"platform/win.h\""
  "graphics/Canvas.h" "#include \"foundation/String.h\""
  "pages/Panel.cpp" "#include \"graphics/Canvas.h\"\n#include \"pages/Panel.h\""
  "pages/Panel.h" "#include <vector>"
  "tools/Demo.cpp" "#include \"quiz/Quiz.h\""
  "quiz/Quiz.h" "#include \"pages/Panel.h\"")
write_tree(clean ${base})
expect_check(clean PASS)

write_tree(upward ${base} "graphics/Zoom.cpp" "#include \"graphics/Canvas.h\"\n  #  include \"pages/Panel.h\"")
expect_check(upward "graphics/Zoom.cpp includes \"pages/Panel.h\", a header of a later step")

# The platform is the first step: it includes no subsystem's header.
write_tree(platform ${base} "platform/user/Window.cpp" "#include \"shell/Title.h\"")
expect_check(platform "platform/user/Window.cpp includes \"shell/Title.h\"")

# The program's own files put the steps together and may include any of them;
# the shell's other files may not.
write_tree(program ${base} "shell/EngineAssembly.cpp" "#include \"quiz/Quiz.h\""
           "shell/main.cpp" "#include \"pages/Panel.h\"")
expect_check(program PASS)
write_tree(shellfile ${base} "shell/Startup.cpp" "#include \"quiz/Quiz.h\"")
expect_check(shellfile "shell/Startup.cpp includes \"quiz/Quiz.h\"")
