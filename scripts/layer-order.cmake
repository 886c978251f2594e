# The order of building: platform, then foundation, shell, graphics, pages,
# script, objects, media and quiz. A file of one step includes the headers of
# its own step and of the steps before it, never those of a later one: what an
# earlier step needs of a later one it reaches through an interface of its own
# that the later step installs. The program's own files (below) put the steps
# together and may include any of them.
#   cmake -DROOT=DIR [-DSTAMP=FILE] -P scripts/layer-order.cmake
# (STAMP is touched when the check passes.)

cmake_minimum_required(VERSION 3.20)

set(ORVIK_LAYER_ORDER platform foundation shell graphics pages script objects media quiz)
# The program's own files, linked into no subsystem's library: the entry and
# the assembly of the engine, which install what each subsystem offers.
set(ORVIK_PROGRAM_FILES shell/main.cpp shell/EngineAssembly.cpp)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=DIR [-DSTAMP=FILE] -P layer-order.cmake")
endif()

set(found "")
foreach(step IN LISTS ORVIK_LAYER_ORDER)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ROOT}"
       "${ROOT}/${step}/*.h" "${ROOT}/${step}/*.hpp" "${ROOT}/${step}/*.c" "${ROOT}/${step}/*.cc" "${ROOT}/${step}/*.cpp")
  list(SORT files)
  list(FIND ORVIK_LAYER_ORDER ${step} rank)
  foreach(file IN LISTS files)
    if(file IN_LIST ORVIK_PROGRAM_FILES)
      continue()
    endif()
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(([A-Za-z0-9_]+)/[^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        list(FIND ORVIK_LAYER_ORDER "${CMAKE_MATCH_2}" other)
        if(other GREATER rank)
          list(APPEND found "${file} -> ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

set(offences "")
foreach(entry IN LISTS found)
  string(REPLACE " -> " " includes \"" text "${entry}")
  string(APPEND offences "\n  ${text}\", a header of a later step")
endforeach()
if(offences)
  string(REPLACE ";" ", " steps "${ORVIK_LAYER_ORDER}")
  message(FATAL_ERROR
    "Order of building (${steps}): a file includes only its own step's headers and earlier ones:${offences}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
