# Warnings are errors on our own code only; system headers come in as -isystem.
add_library(rivora_warnings INTERFACE)
target_compile_options(rivora_warnings INTERFACE -Wall -Wextra -Werror)

# rivora_module(NAME DIR [LINK libs...]): a static library from every .cpp under DIR.
function(rivora_module name dir)
  cmake_parse_arguments(ARG "" "" "LINK;PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE rivora_warnings)
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()
