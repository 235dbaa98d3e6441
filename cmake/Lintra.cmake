# Shared build helpers: one static library per source folder, one test executable per
# test file, one benchmark executable per bench file.

# The Qt modules every library links: one set, so one precompiled header serves them all.
add_library(lintra_qt INTERFACE)
target_link_libraries(lintra_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Sql Qt6::Svg)

target_compile_options(lintra_qt INTERFACE -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
target_include_directories(lintra_qt INTERFACE ${PROJECT_SOURCE_DIR}/src)

set(LINTRA_PCH_HEADERS <QtCore> <QtGui> <QtWidgets> <QtNetwork> <QtSql> <functional> <memory> <vector>)
add_library(lintra_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(lintra_pch PUBLIC lintra_qt)
target_precompile_headers(lintra_pch PRIVATE ${LINTRA_PCH_HEADERS})

set_property(GLOBAL PROPERTY LINTRA_LIBRARIES "")

# lintra_library(NAME name [SOURCES ...] [GLOB_DIRS dir ...] [RECURSIVE] [LIBS ...] [OWN_PCH])
# Sources default to every .cpp/.h/.qrc in the folder (and the given sub-folders, or every
# sub-folder with RECURSIVE).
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
  add_library(${L_NAME} STATIC ${srcs})
  target_link_libraries(${L_NAME} PUBLIC lintra_qt ${L_LIBS})
  if(L_OWN_PCH)
    target_precompile_headers(${L_NAME} PRIVATE ${LINTRA_PCH_HEADERS})
  else()
    target_precompile_headers(${L_NAME} REUSE_FROM lintra_pch)
  endif()
  set_property(GLOBAL APPEND PROPERTY LINTRA_LIBRARIES ${L_NAME})
endfunction()

# add_unit_test(NAME name SOURCES ... [LIBS ...] [ENV VAR=VALUE ...] [TIMEZONES tz ...])
# A test with TIMEZONES is registered once per zone (name.zone).
function(add_unit_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV;TIMEZONES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testsupport Qt6::Test)
  target_precompile_headers(${T_NAME} REUSE_FROM testsupport_pch)
  set(env QT_QPA_PLATFORM=offscreen LINTRA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output ${T_ENV})
  if(T_TIMEZONES)
    foreach(tz ${T_TIMEZONES})
      string(REPLACE "/" "_" tzname ${tz})
      add_test(NAME ${T_NAME}.${tzname} COMMAND ${T_NAME})
      set_tests_properties(${T_NAME}.${tzname} PROPERTIES ENVIRONMENT "${env};TZ=${tz}" TIMEOUT 120)
    endforeach()
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
  endif()
endfunction()

# add_lintra_benchmark(NAME name SOURCES ... [LIBS ...])
function(add_lintra_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
