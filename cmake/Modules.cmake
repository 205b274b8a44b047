# eng_module(NAME <name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# A static library eng_<name> from every .cpp under engine/src/<name>/.
function(eng_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(eng_${M_NAME} STATIC ${srcs})
  target_include_directories(eng_${M_NAME} PUBLIC "${BRIMVALE_SOURCE_DIR}/engine/include"
                                           PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(eng_${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# brim_test(NAME <name> DIR <dir> LIBS <targets>...)
# One gtest executable from every .cpp in <dir>, its cases registered with ctest.
function(brim_test)
  cmake_parse_arguments(T "" "NAME;DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE BRIMVALE_ASSETS_DIR="${BRIMVALE_ASSETS_DIR}"
                                                BRIMVALE_SOURCE_DIR="${BRIMVALE_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Adds every direct subdirectory of the current source dir that has a CMakeLists.txt.
function(brim_add_subdirs)
  file(GLOB entries LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  foreach(e ${entries})
    if(IS_DIRECTORY "${e}" AND EXISTS "${e}/CMakeLists.txt")
      add_subdirectory("${e}")
    endif()
  endforeach()
endfunction()
