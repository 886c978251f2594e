# The subsystems' libraries in the order of building. Each step is a static
# library of its folder's sources that links the step before it (the first
# one links the platform), so its link line names only earlier steps; what an
# earlier step needs of a later one it reaches through an interface of its own
# that the later step installs at start-up.
#
# Included from a CMakeLists.txt, it defines
#   orvik_add_subsystem(TARGET name AFTER target [CHECK] SOURCES file...)
#     the step's library, linking the target before it; with CHECK, a link of
#     the whole library with nothing but the steps before it (target
#     name_links), which fails the build when one of its files calls,
#     or holds a vtable or type of, something that only a later step defines:
#     a header can be clean and the call still run upward;
#   orvik_check_subsystem_links(target...)
#     checks, when the project is configured, that each library of the list
#     links no library that comes after it in the list.

# The stand-in entry of the link checks: the linker is asked to resolve every
# object of the library, and the result is never run.
function(_orvik_link_check_main out)
  set(file "${CMAKE_BINARY_DIR}/generated/link-check-main.cpp")
  if(NOT EXISTS "${file}")
    file(WRITE "${file}" "// Links a library whole; never run.\nint main() { return 0; }\n")
  endif()
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

function(orvik_add_subsystem)
  cmake_parse_arguments(arg "CHECK" "TARGET;AFTER" "SOURCES" ${ARGN})
  add_library(${arg_TARGET} STATIC ${arg_SOURCES})
  target_link_libraries(${arg_TARGET} PUBLIC ${arg_AFTER})
  if(arg_CHECK)
    _orvik_link_check_main(main)
    add_executable(${arg_TARGET}_links "${main}")
    target_link_libraries(${arg_TARGET}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${arg_TARGET}>")
  endif()
endfunction()

# The targets a link item names, without its generator expressions'
# wrappers ($<LINK_ONLY:x>, $<LINK_LIBRARY:FEATURE,x>).
function(_orvik_named_targets items out)
  set(names "")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Za-z_]+,(.*)>$" "\\1" item "${item}")
    string(REPLACE "," ";" parts "${item}")
    list(APPEND names ${parts})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(orvik_check_subsystem_links)
  set(steps ${ARGN})
  set(offences "")
  foreach(target IN LISTS steps)
    list(FIND steps ${target} rank)
    get_target_property(own ${target} LINK_LIBRARIES)
    get_target_property(handed ${target} INTERFACE_LINK_LIBRARIES)
    set(items "")
    foreach(list IN ITEMS own handed)
      if(${list})
        list(APPEND items ${${list}})
      endif()
    endforeach()
    _orvik_named_targets("${items}" names)
    foreach(name IN LISTS names)
      list(FIND steps "${name}" other)
      if(other GREATER_EQUAL rank)
        string(APPEND offences "\n  ${target} links ${name}")
      endif()
    endforeach()
  endforeach()
  if(offences)
    string(REPLACE ";" ", " order "${steps}")
    message(FATAL_ERROR "Order of building (${order}): a library links only the ones before it:${offences}")
  endif()
endfunction()
