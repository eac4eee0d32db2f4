# The include check of cmake/CheckLayers.cmake on small source trees: each case writes a tree,
# runs the check and compares its outcome ("ok" or a text the failure must contain).
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P layer_check.cmake
cmake_minimum_required(VERSION 3.25)

set(config ${WORK_DIR}/layers-config.cmake)
file(WRITE ${config} [[
set(ORVANE_LAYERS "base;db;editors/common;editors/*;app")
set(ORVANE_LAYER_EXCEPTIONS "editors/>app/ui/MainForm.h")
]])

set(failures 0)
# check_case(NAME EXPECTED FILE INCLUDE [FILE INCLUDE ...]): every FILE holds one include.
function(check_case name expected)
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  foreach(d base db db/ui editors/common editors/quest editors/item app app/ui)
    file(MAKE_DIRECTORY ${tree}/${d})
  endforeach()
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args file include)
    file(WRITE ${tree}/${file} "#pragma once\n#include \"${include}\"\n#include <QString>\n")
  endwhile()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${tree} -DCONFIG=${config} -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(ok TRUE)
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0)
      set(ok FALSE)
    endif()
  else()
    string(FIND "${err}" "${expected}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      set(ok FALSE)
    endif()
  endif()
  if(NOT ok)
    message(NOTICE "case ${name}: expected '${expected}', check exited ${rc}:\n${err}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

check_case(downward ok
  db/Query.cpp base/Error.h
  app/ui/Main.cpp db/ui/Form.h
  editors/quest/Quest.cpp editors/common/Rows.h
  db/Query.h Connection.h)
check_case(upward "src/base/Error.cpp: includes db/Query.h: db is above base"
  base/Error.cpp db/Query.h)
check_case(upward_header "src/db/Query.h: includes app/Main.h: app is above db"
  db/Query.h app/Main.h)
check_case(core_includes_ui "src/db/Query.cpp: includes db/ui/Form.h: core code includes a ui/ header"
  db/Query.cpp db/ui/Form.h)
check_case(sibling_editors "editors/item and editors/quest are modules of one layer"
  editors/quest/Quest.cpp editors/item/Item.h)
check_case(exception ok
  editors/quest/ui/Editor.cpp app/ui/MainForm.h)
check_case(exception_names_one_header "src/editors/quest/ui/Editor.cpp: includes app/ui/Other.h: app is above"
  editors/quest/ui/Editor.cpp app/ui/Other.h)
check_case(exception_keeps_ui_rule "core code includes a ui/ header"
  editors/quest/Quest.cpp app/ui/MainForm.h)
check_case(folder_in_no_layer "src/misc/Tool.cpp: its folder is in no layer"
  misc/Tool.cpp base/Error.h)
check_case(count "2 include(s) against the layer order"
  base/A.cpp db/Query.h
  db/B.cpp app/Main.h
  db/C.cpp base/Error.h)

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
