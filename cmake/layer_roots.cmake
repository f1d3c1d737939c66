# Per-layer include roots: the compiler itself refuses an include that runs up a layer.
#
# Every target compiles the real source files, and its only include directory of the project's
# own is a root under build/layer_roots/<name>/. The root holds real directories, one for each
# folder the target may see (its own and those of the layers below it), and in them one symbolic
# link per header to the real header. So "table/main_window.h" is simply not there for the rule
# engine, and the source tree itself is on no include path. Only files are links: inside the root
# "../table/main_window.h" stays inside it (a directory link would let ".." climb back into the
# source tree).
#
# A quoted include is first looked up beside the including file. For a source that is its real
# folder, so "beating.h" from rules/beating.cpp is found beside it, and "table/main_window.h"
# would have to be rules/table/main_window.h; but "../table/main_window.h" from a source reaches
# the source tree, and scripts/check_layers.sh refuses that form (the test layer_check).
#
# The compile database (build/compile_commands.json) names the source files themselves. Compiler
# messages about a header name its link (build/layer_roots/<name>/rules/beating.h), which opens
# the real file; __FILE__, the debug information and sanitizer reports name the source tree.

# lanvorn_layer_root(<name> <folder>...): lays out build/layer_roots/<name>/<folder>/ with links to
# the headers of each folder (relative to the source tree, not recursive: platform/qt is a folder
# of its own), and sets <name>_root in the caller's scope. Links of headers that have gone (and of
# anything else, such as the sources an older build linked too) are removed.
function(lanvorn_layer_root name)
  set(root ${CMAKE_BINARY_DIR}/layer_roots/${name})
  set(wanted "")
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS headers)
      get_filename_component(file_name ${header} NAME)
      set(link ${root}/${folder}/${file_name})
      list(APPEND wanted ${link})
      if(NOT IS_SYMLINK ${link})
        file(CREATE_LINK ${header} ${link} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(link IN LISTS present)
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
  set(${name}_root ${root} PARENT_SCOPE)
endfunction()

# lanvorn_layer_sources(<variable> <folder> [<pattern>...]): the files of <folder> in the source
# tree that match the patterns (default: *.cpp and *.h), for a target's source list.
function(lanvorn_layer_sources variable folder)
  set(patterns ${ARGN})
  if(NOT patterns)
    set(patterns *.cpp *.h)
  endif()
  list(TRANSFORM patterns PREPEND ${CMAKE_SOURCE_DIR}/${folder}/)
  file(GLOB files CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# lanvorn_compile_in_root(<target> <root>): the root is the target's only include directory of
# the project's own, and the headers reached through it are written as the source tree's in
# __FILE__ and in the debug information.
function(lanvorn_compile_in_root target root)
  target_include_directories(${target} PRIVATE ${root})
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${root}/=${CMAKE_SOURCE_DIR}/)
endfunction()
