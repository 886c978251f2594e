# The platform boundary: SDL, FFmpeg, CUPS, cairo, FreeType and fontconfig
# belong to platform/. No other file includes their headers, directly or
# through a header of ours that does, and no target outside the platform
# links them or sees their include folders. The benchmarks are the one other
# place: their yardsticks are these libraries alone, measured beside ours.
#
# As a script it checks the sources and fails on the first offending file:
#   cmake -DROOT=DIR [-DSTAMP=FILE] -P scripts/platform-boundary.cmake
# (DIRS, a list of folders under ROOT, narrows the search; STAMP is touched
# when the check passes). Included from a CMakeLists.txt, it defines
# orvik_check_platform_links(PLATFORM target... [YARDSTICKS target...]), which
# checks the link graph of every target in the project but the platform's own
# and the benchmarks named as YARDSTICKS.

# Headers of the platform's libraries, as written between the <> of an include.
set(ORVIK_FOREIGN_HEADER_REGEX
    "^(SDL2?/|SDL[A-Za-z0-9_]*\\.h$|lib(av[a-z]*|sw[a-z]*|postproc)/|cups/|cairo[/.-]|ft2build\\.h$|freetype2?/|fontconfig/)")
# Names of the platform's libraries in a link item (compared in lower case).
set(ORVIK_FOREIGN_LIBRARY_REGEX
    "sdl|ffmpeg|libav|avcodec|avformat|avutil|avfilter|avdevice|swresample|swscale|cups|cairo|freetype|fontconfig")
# Files that may include them: the layer, its tests and the benchmarks.
set(ORVIK_PLATFORM_PATH_REGEX "^(platform|tests/platform|bench)/")

# ---- the link graph -----------------------------------------------------------

function(_orvik_targets_in directory out)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _orvik_targets_in("${subdirectory}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# What a target links: its own link items (the target being checked) and
# those it hands on to whoever links it.
function(_orvik_link_items target own out)
  get_target_property(type ${target} TYPE)
  set(items "")
  if(own AND NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(linked ${target} LINK_LIBRARIES)
    if(linked)
      list(APPEND items ${linked})
    endif()
  endif()
  get_target_property(handed ${target} INTERFACE_LINK_LIBRARIES)
  if(handed)
    list(APPEND items ${handed})
  endif()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# Fails when the target reaches a platform library other than through a
# platform target's own link step. `path` names the way it came, for the message.
function(_orvik_walk_links target path platformTargets seen)
  list(LENGTH path depth)
  if(depth EQUAL 1)
    _orvik_link_items(${target} TRUE items)
  else()
    _orvik_link_items(${target} FALSE items)
  endif()
  foreach(item IN LISTS items)
    set(linkOnly FALSE)
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(item "${CMAKE_MATCH_1}")
      set(linkOnly TRUE)
    endif()
    string(TOLOWER "${item}" lower)
    if(NOT item IN_LIST platformTargets AND lower MATCHES "${ORVIK_FOREIGN_LIBRARY_REGEX}")
      # A platform target's static library pulls it into the program's link,
      # and hands on nothing that compiles against it.
      if(linkOnly AND target IN_LIST platformTargets)
        continue()
      endif()
      string(REPLACE ";" " -> " way "${path}")
      message(FATAL_ERROR
        "Platform boundary: ${way} links ${item}; only the platform's targets (${platformTargets}) may link it")
    endif()
    if(TARGET ${item} AND NOT item IN_LIST seen)
      list(APPEND seen ${item})
      _orvik_walk_links(${item} "${path};${item}" "${platformTargets}" "${seen}")
    endif()
  endforeach()
endfunction()

function(orvik_check_platform_links)
  cmake_parse_arguments(arg "" "" "PLATFORM;YARDSTICKS" ${ARGN})
  _orvik_targets_in("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    if(target IN_LIST arg_PLATFORM OR target IN_LIST arg_YARDSTICKS)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    _orvik_walk_links(${target} "${target}" "${arg_PLATFORM}" "${target}")
  endforeach()
endfunction()

# ---- the sources -------------------------------------------------------------

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=DIR [-DDIRS=a;b] [-DSTAMP=FILE] -P platform-boundary.cmake")
  endif()
  if(NOT DIRS)
    set(DIRS foundation shell graphics pages script objects media quiz resources platform tools tests bench fuzz)
  endif()
  set(files "")
  foreach(dir IN LISTS DIRS)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ROOT}"
         "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.hpp" "${ROOT}/${dir}/*.c" "${ROOT}/${dir}/*.cc" "${ROOT}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  # Test data are bytes, not code.
  list(FILTER files EXCLUDE REGEX "^tests/data/")
  list(SORT files)

  # Each file's includes: "line|header" entries, header as written.
  foreach(file IN LISTS files)
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    get_filename_component(folder "${file}" DIRECTORY)
    set(includes "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(header "${CMAKE_MATCH_1}")
        # A quoted name may be relative to the including file's folder.
        if(folder AND EXISTS "${ROOT}/${folder}/${header}" AND NOT IS_DIRECTORY "${ROOT}/${folder}/${header}")
          set(header "${folder}/${header}")
        endif()
        list(APPEND includes "${header}")
      endif()
    endforeach()
    set("inc_${file}" "${includes}")
    set("why_${file}" "")
    foreach(header IN LISTS includes)
      if(header MATCHES "${ORVIK_FOREIGN_HEADER_REGEX}")
        set("why_${file}" "<${header}>")
        break()
      endif()
    endforeach()
  endforeach()

  # A header of ours that reaches a foreign header carries it to its includers.
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(file IN LISTS files)
      if(NOT "${why_${file}}" STREQUAL "")
        continue()
      endif()
      foreach(header IN LISTS "inc_${file}")
        if(DEFINED "why_${header}" AND NOT "${why_${header}}" STREQUAL "")
          set("why_${file}" "\"${header}\", which includes ${why_${header}}")
          set(changed TRUE)
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()

  set(offences "")
  foreach(file IN LISTS files)
    if(NOT file MATCHES "${ORVIK_PLATFORM_PATH_REGEX}" AND NOT "${why_${file}}" STREQUAL "")
      string(APPEND offences "\n  ${file} includes ${why_${file}}")
    endif()
  endforeach()
  if(offences)
    message(FATAL_ERROR
      "Platform boundary: only platform/ may include the headers of SDL, FFmpeg, CUPS, cairo, FreeType and fontconfig:${offences}")
  endif()
  if(STAMP)
    file(TOUCH "${STAMP}")
  endif()
endif()
