# The platform boundary's checks. PART=sources: the source check on small
# trees written here fails on an engine file that includes a platform
# library's header, directly or through a header of ours, and passes when only
# platform/ does. PART=links: the link check on the stand-in projects of
# boundary-link/ fails when a target other than the platform's reaches SDL.
#   cmake -DSCRIPT=scripts/platform-boundary.cmake -DWORK=DIR -DPART=sources|links -P PlatformBoundaryTest.cmake

include(${CMAKE_CURRENT_LIST_DIR}/SourceCheckTest.cmake)

# Runs the source check over the tree.
function(expect_check name expect)
  file(REMOVE "${WORK}/${name}.stamp")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK}/${name} -DSTAMP=${WORK}/${name}.stamp -P "${SCRIPT}"
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expect STREQUAL "PASS" AND NOT EXISTS "${WORK}/${name}.stamp")
    set(result "no stamp")
  endif()
  expect_result(${name} "${expect}" "${result}" "${errors}")
endfunction()

# Configures the stand-in project with the case.
function(expect_links name expect)
  get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
  file(REMOVE_RECURSE "${WORK}/${name}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${here}/boundary-link" -B "${WORK}/${name}"
                          -DSCRIPT=${SCRIPT} -DCASE=${name}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  expect_result(${name} "${expect}" "${result}" "${errors}")
endfunction()

if(PART STREQUAL "links")
  expect_links(clean PASS)
  expect_links(engine-links-sdl "Platform boundary: orvik_engine links PkgConfig::SDL2")
  expect_links(platform-hands-on-sdl "Platform boundary: orvik_engine -> orvik_platform links PkgConfig::SDL2")
  expect_links(through-helper "Platform boundary: orvik_engine -> helper links PkgConfig::SDL2")
  return()
endif()

set(backend "platform/sdl/Window.cpp" "#include <SDL.h>")

write_tree(clean ${backend}
  "platform/win.h" "#include \"platform/types.h\""
  "platform/types.h" "#include <cstdint>"
  "graphics/Canvas.cpp" "#include \"platform/win.h\"\n#include <png.h>"
  "tests/platform/SdlTest.cpp" "#include <SDL2/SDL.h>"
  "bench/SoundBench.cpp" "#include <libavcodec/avcodec.h>")
expect_check(clean PASS)

write_tree(direct ${backend} "graphics/Canvas.cpp" "#include \"platform/win.h\"\n  #  include <SDL2/SDL_video.h>")
expect_check(direct "graphics/Canvas.cpp includes <SDL2/SDL_video.h>")

write_tree(ffmpeg ${backend} "media/Movie.cpp" "#include <libavformat/avformat.h>")
expect_check(ffmpeg "media/Movie.cpp includes <libavformat/avformat.h>")

write_tree(printing ${backend} "shell/Print.cpp" "#include <cairo.h>" "shell/Job.cpp" "#include <cups/cups.h>")
expect_check(printing "shell/Job.cpp includes <cups/cups.h>")
expect_check(printing "shell/Print.cpp includes <cairo.h>")

# Through a platform header that includes SDL, and a header of the engine's
# own that includes that one.
write_tree(through ${backend}
  "platform/sdl/Events.h" "#include <SDL_events.h>"
  "objects/Input.h" "#include \"platform/sdl/Events.h\""
  "objects/Button.cpp" "#include \"objects/Input.h\"")
expect_check(through "objects/Button.cpp includes \"objects/Input.h\", which includes \"platform/sdl/Events.h\", which includes <SDL_events.h>")

# A quoted name relative to the including file's folder.
write_tree(relative ${backend} "fuzz/Setup.h" "#include <ft2build.h>" "fuzz/FuzzX.cpp" "#include \"Setup.h\"")
expect_check(relative "fuzz/FuzzX.cpp includes \"fuzz/Setup.h\", which includes <ft2build.h>")
