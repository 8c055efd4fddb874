# Fails when a file under src/ outside a ui/ folder includes a QtWidgets header or one of our window
# headers (a header in some ui/ folder): logic links QtCore/QtGui only and is tested without widgets.
# app/ is left out: it sits on top of every window and makes the QApplication.
#
#   cmake -DSOURCE_DIR=<src> -DWIDGETS_INCLUDE_DIR=<Qt's QtWidgets include folder> -P check_widget_includes.cmake
#
# The header names come from Qt's own QtWidgets include folder, so a class added there is known too.
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "No source folder to check: '${SOURCE_DIR}'")
endif()
if(NOT IS_DIRECTORY "${WIDGETS_INCLUDE_DIR}")
  message(FATAL_ERROR "Qt's QtWidgets include folder was not found: '${WIDGETS_INCLUDE_DIR}'")
endif()
file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE_DIR}" "${WIDGETS_INCLUDE_DIR}/*")
if(NOT "QWidget" IN_LIST widget_headers OR NOT "QApplication" IN_LIST widget_headers)
  message(FATAL_ERROR "'${WIDGETS_INCLUDE_DIR}' does not hold the QtWidgets headers")
endif()

# Every file is checked, listed in a target or not.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(checked 0)
set(offences)
foreach(source IN LISTS sources)
  if(source MATCHES "(^|/)ui/" OR source MATCHES "^app/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${SOURCE_DIR}/${source}" include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS include_lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    if(header MATCHES "^QtWidgets/" OR header IN_LIST widget_headers)
      list(APPEND offences "src/${source}: #include ${header} (QtWidgets)")
    elseif(header MATCHES "(^|/)ui/")
      list(APPEND offences "src/${source}: #include ${header} (a window header)")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "No logic files found under '${SOURCE_DIR}'")
endif()
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "Logic outside ui/ includes widgets; move the code to ui/ or pass values in and out:\n  ${text}")
endif()
message(STATUS "${checked} logic files include no widgets")
