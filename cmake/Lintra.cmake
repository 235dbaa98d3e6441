# Shared build helpers: one static library per source folder, one test executable per
# test file, one benchmark executable per bench file.

# The Qt modules every library links: one set, so one precompiled header serves them all.
# No source folder is on this include path: each library brings its own (see below).
add_library(lintra_qt INTERFACE)
target_link_libraries(lintra_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Sql Qt6::Svg)

# The warnings of our own code (src, app, tools, tests, bench). In CI (CI=true when the tree is
# configured) or with LINTRA_WERROR each one fails the build. CI's normal tree compiles all of
# that code; the sanitizer and fuzz trees (gcc's flow warnings change with the instrumentation,
# clang has its own) keep warnings as warnings unless asked.
if("$ENV{CI}" STREQUAL "true" AND NOT LINTRA_SANITIZE AND NOT LINTRA_FUZZ)
  set(lintra_werror_default ON)
else()
  set(lintra_werror_default OFF)
endif()
option(LINTRA_WERROR "Make a warning in our own code an error (on when CI=true)" ${lintra_werror_default})
set(LINTRA_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(LINTRA_WERROR)
  list(APPEND LINTRA_WARNINGS -Werror)
endif()
target_compile_options(lintra_qt INTERFACE ${LINTRA_WARNINGS} -Winvalid-pch)

set(LINTRA_PCH_HEADERS <QtCore> <QtGui> <QtWidgets> <QtNetwork> <QtSql> <functional> <memory> <vector>)
add_library(lintra_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(lintra_pch PUBLIC lintra_qt)
target_precompile_headers(lintra_pch PRIVATE ${LINTRA_PCH_HEADERS})


# lintra_include_root(target BASE dir [DIRS folder ...] [FILES header ...])
# The target's include root, build/include/<target>/, holds symbolic links to the target's own
# folders and headers only, under their paths from BASE ("core/util/LogManager.h"). It is
# exported PUBLIC: a target sees its own headers and those of what it links, so including a
# header of a library that is not linked fails to compile.
function(lintra_include_root target)
  cmake_parse_arguments(R "" "BASE" "DIRS;FILES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  foreach(rel ${R_DIRS} ${R_FILES})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${R_BASE}/${rel} ${root}/${rel} SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY ${root})
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# lintra_header_check(target BASE dir HEADERS header ... [LIBS lib ...] [INCLUDES dir ...])
# Every header compiles on its own: one generated translation unit per header, included by
# its path from BASE (twice, for the include guard), built without the precompiled header
# and with only what the target exports. Headers that belong to no library (test helpers, an
# executable's) name what their users link in LIBS instead, and the folders those users have
# on their include path in INCLUDES. Built by the header_check target (scripts/test).
if(NOT TARGET header_check)
  add_custom_target(header_check)
endif()
function(lintra_header_check target)
  cmake_parse_arguments(H "" "BASE" "HEADERS;LIBS;INCLUDES" ${ARGN})
  set(units "")
  foreach(h ${H_HEADERS})
    file(RELATIVE_PATH rel ${H_BASE} ${h})
    set(unit ${CMAKE_BINARY_DIR}/header_check/${target}/${rel}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${rel}\"\n#include \"${rel}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  if(NOT units)
    return()
  endif()
  add_library(${target}_headers OBJECT EXCLUDE_FROM_ALL ${units})
  if(H_LIBS)
    target_link_libraries(${target}_headers PRIVATE ${H_LIBS})
  else()
    target_link_libraries(${target}_headers PRIVATE ${target})
  endif()
  if(H_INCLUDES)
    target_include_directories(${target}_headers PRIVATE ${H_INCLUDES})
  endif()
  set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF
                        DISABLE_PRECOMPILE_HEADERS ON)
  add_dependencies(header_check ${target}_headers)
endfunction()

# lintra_library(NAME name [SOURCES ...] [GLOB_DIRS dir ...] [RECURSIVE] [LIBS lib ... [PRIVATE lib ...]] [OWN_PCH])
# Sources default to every .cpp/.h/.qrc in the folder (and the given sub-folders, or every
# sub-folder with RECURSIVE). LIBS are public (the library's headers include theirs) up to a
# PRIVATE keyword; the libraries after it are used by its sources only.
function(lintra_library)
  cmake_parse_arguments(L "OWN_PCH;RECURSIVE" "NAME" "SOURCES;GLOB_DIRS;LIBS" ${ARGN})
  set(srcs ${L_SOURCES})
  if(NOT srcs AND L_RECURSIVE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                             ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  elseif(NOT srcs)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                     ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    foreach(d ${L_GLOB_DIRS})
      file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp
           ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.qrc)
      list(APPEND srcs ${more})
    endforeach()
  endif()
  add_library(${L_NAME} ${LINTRA_LIBRARY_KIND} ${srcs})
  target_link_libraries(${L_NAME} PUBLIC lintra_qt ${L_LIBS})
  if(L_OWN_PCH)
    target_precompile_headers(${L_NAME} PRIVATE ${LINTRA_PCH_HEADERS})
  else()
    target_precompile_headers(${L_NAME} REUSE_FROM lintra_pch)
  endif()

  # The include root: the whole folder of a RECURSIVE library; otherwise the folder's own
  # headers and the GLOB_DIRS, so that sub-folders of other libraries stay out.
  set(base ${PROJECT_SOURCE_DIR}/src)
  file(RELATIVE_PATH folder ${base} ${CMAKE_CURRENT_SOURCE_DIR})
  set(headers ${srcs})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(L_RECURSIVE)
    lintra_include_root(${L_NAME} BASE ${base} DIRS ${folder})
  else()
    set(dirs "")
    foreach(d ${L_GLOB_DIRS})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d})
        list(APPEND dirs ${folder}/${d})
      endif()
    endforeach()
    set(files "")
    foreach(h ${headers})
      get_filename_component(hdir ${h} DIRECTORY)
      if(hdir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        file(RELATIVE_PATH rel ${base} ${h})
        list(APPEND files ${rel})
      endif()
    endforeach()
    lintra_include_root(${L_NAME} BASE ${base} DIRS ${dirs} FILES ${files})
  endif()
  lintra_header_check(${L_NAME} BASE ${base} HEADERS ${headers})

  # What it links and what it is made of, for scripts/check-links: a declared link to another
  # of our libraries needs an include of one of that library's headers behind it.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/link-edges/${L_NAME}
       CONTENT "$<JOIN:$<TARGET_PROPERTY:${L_NAME},LINK_LIBRARIES>,;>\n$<TARGET_PROPERTY:${L_NAME},SOURCE_DIR>\n$<JOIN:$<TARGET_PROPERTY:${L_NAME},SOURCES>,;>\n")
endfunction()

# lintra_lookup(out key "key|value ..." ...): the values of key in a table of "key|values"
# entries (space-separated values), or empty.
function(lintra_lookup out key)
  set(${out} "" PARENT_SCOPE)
  foreach(entry ${ARGN})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 k)
    if(k STREQUAL key)
      list(GET parts 1 values)
      separate_arguments(values)
      set(${out} ${values} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Each test program's time limit; the sanitized tree runs several times slower.
if(LINTRA_SANITIZE)
  set(LINTRA_TEST_TIMEOUT 400)
else()
  set(LINTRA_TEST_TIMEOUT 120)
endif()

# The test programs and the programs they start (children, fault drivers) go to a folder of
# their own, apart from the app's bin/. What the app looks up beside its executable (settings,
# message files, fonts, the media module) is linked into it from bin/, so a test finds them
# as the app does.
set(LINTRA_TEST_BIN ${CMAKE_BINARY_DIR}/tests/bin)
file(MAKE_DIRECTORY ${LINTRA_TEST_BIN})
foreach(shared Application.xml config fonts lintra_media.so)
  if(NOT EXISTS ${LINTRA_TEST_BIN}/${shared} AND NOT IS_SYMLINK ${LINTRA_TEST_BIN}/${shared})
    file(CREATE_LINK ${CMAKE_BINARY_DIR}/bin/${shared} ${LINTRA_TEST_BIN}/${shared} SYMBOLIC)
  endif()
endforeach()

# add_unit_test(NAME name SOURCES ... [LIBS ...] [ENV VAR=VALUE ...] [LABELS label ...] [TIMEZONES tz ...])
# A test with TIMEZONES is registered once per zone (name.zone).
function(add_unit_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV;LABELS;TIMEZONES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LINTRA_TEST_BIN})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testsupport Qt6::Test)
  target_precompile_headers(${T_NAME} REUSE_FROM testsupport_pch)
  set(env QT_QPA_PLATFORM=offscreen LINTRA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output ${T_ENV})
  if(T_TIMEZONES)
    foreach(tz ${T_TIMEZONES})
      string(REPLACE "/" "_" tzname ${tz})
      add_test(NAME ${T_NAME}.${tzname} COMMAND ${T_NAME})
      set_tests_properties(${T_NAME}.${tzname} PROPERTIES ENVIRONMENT "${env};TZ=${tz}" TIMEOUT ${LINTRA_TEST_TIMEOUT}
                           LABELS "${T_LABELS}")
    endforeach()
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${LINTRA_TEST_TIMEOUT} LABELS "${T_LABELS}")
  endif()
endfunction()

# add_lintra_benchmark(NAME name SOURCES ... [LIBS ...])
function(add_lintra_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
