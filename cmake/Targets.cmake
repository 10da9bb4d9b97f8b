# Warnings are errors on our own code only; system headers come in as -isystem.
add_library(rivora_warnings INTERFACE)
target_compile_options(rivora_warnings INTERFACE -Wall -Wextra -Werror)

# rivora_unity(TARGET): compile TARGET's sources in unity units, each of up to 16 files of one folder, which saves
# parsing the same headers once per file. A unit never mixes folders, so a file added or moved changes the units
# of its own folder only (the others stay in ccache), and names private to a file need only differ from those of
# its folder's files. Call it once the target has all its sources. The sanitizer build keeps one file per unit, so
# that a file which compiles only beside its neighbours is still caught there.
set(RIVORA_UNITY_BATCH_SIZE 16 CACHE STRING "files per unity unit; 0 puts each folder in one unit (finds every clash)")
function(rivora_unity target)
  if(NOT RIVORA_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(dirs "")
  foreach(s ${sources})
    if(s MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE file)
      cmake_path(GET file PARENT_PATH dir)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
      string(MAKE_C_IDENTIFIER "${rel}" key)
      list(APPEND dirs ${key})
      list(APPEND files_${key} "${s}")
      set(dir_${key} "${dir}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(key ${dirs})
    list(SORT files_${key})
    list(LENGTH files_${key} count)
    set(units 1)
    if(RIVORA_UNITY_BATCH_SIZE GREATER 0)
      math(EXPR units "(${count} + ${RIVORA_UNITY_BATCH_SIZE} - 1) / ${RIVORA_UNITY_BATCH_SIZE}")
    endif()
    # Units of even size: 17 files make 9 + 8, not 16 + 1.
    set(i 0)
    foreach(s ${files_${key}})
      math(EXPR unit "${i} * ${units} / ${count}")
      set_property(SOURCE "${s}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${key}_${unit}")
      math(EXPR i "${i} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC spares a file's own anonymous-namespace types in a class's fields, but a unity unit includes every file
  # as if it were a header, so the warning would fire on each PIMPL that holds one.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# rivora_module(NAME DIR [LINK libs...]): a static library from every .cpp under DIR.
function(rivora_module name dir)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE rivora_warnings)
endfunction()
