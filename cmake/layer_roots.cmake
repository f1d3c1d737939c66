# Per-layer include roots: the compiler itself refuses an include that runs up a layer.
#
# Every target compiles its sources through a root of its own under build/layer_roots/<name>/.
# The root holds real directories, one for each folder the target may see (its own and those of
# the layers below it), and in them one symbolic link per file to the real header or source.
# The root is the target's only include directory, so "table/main_window.h" is simply not there
# for the rule engine. Only files are links: a quoted include is first looked up beside the
# including file, and "../table/main_window.h" from <root>/rules/ then stays inside the root
# (a directory link would let ".." climb back into the source tree).
#
# Diagnostics name the linked path (build/layer_roots/<name>/rules/beating.cpp), which opens the
# real file; __FILE__, the debug information and sanitizer reports name the source tree.

# lanvorn_layer_root(<name> <folder>...): lays out build/layer_roots/<name>/<folder>/ for each
# folder (relative to the source tree, not recursive: platform/qt is a folder of its own), and
# sets <name>_root in the caller's scope. Links of files that have gone are removed.
function(lanvorn_layer_root name)
  set(root ${CMAKE_BINARY_DIR}/layer_roots/${name})
  set(wanted "")
  foreach(folder IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(file IN LISTS files)
      get_filename_component(file_name ${file} NAME)
      set(link ${root}/${folder}/${file_name})
      list(APPEND wanted ${link})
      if(NOT IS_SYMLINK ${link})
        file(CREATE_LINK ${file} ${link} SYMBOLIC)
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

# lanvorn_root_files(<variable> <root> <folder> [<pattern>...]): the links in <root> to the files
# of <folder> that match the patterns (default: *.cpp and *.h), for a target's source list.
function(lanvorn_root_files variable root folder)
  set(patterns ${ARGN})
  if(NOT patterns)
    set(patterns *.cpp *.h)
  endif()
  list(TRANSFORM patterns PREPEND ${CMAKE_SOURCE_DIR}/${folder}/)
  file(GLOB files CONFIGURE_DEPENDS ${patterns})
  set(links "")
  foreach(file IN LISTS files)
    get_filename_component(file_name ${file} NAME)
    list(APPEND links ${root}/${folder}/${file_name})
  endforeach()
  set(${variable} ${links} PARENT_SCOPE)
endfunction()

# lanvorn_compile_in_root(<target> <root>): the root is the target's only include directory of
# the project's own, and paths inside it are written as the source tree's in __FILE__ and in the
# debug information.
function(lanvorn_compile_in_root target root)
  target_include_directories(${target} PRIVATE ${root})
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${root}/=${CMAKE_SOURCE_DIR}/)
endfunction()
