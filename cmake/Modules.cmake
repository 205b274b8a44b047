# What a test puts before the path of a program the build made to start it from a shell: the cross
# build's emulator, or nothing.
set(BRIM_RUN_PREFIX "")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " BRIM_RUN_PREFIX)
  string(APPEND BRIM_RUN_PREFIX " ")
endif()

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

# Under qemu, a test program that starts itself again (a death test in the "threadsafe" style runs
# its own argv[0]) must find there something this machine runs: a script that starts the program
# under qemu once more. The program's emulator command hands it that script as argv[0].
function(brim_emulated_self target)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.emulated")
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  file(GENERATE OUTPUT "${script}" CONTENT "#!/bin/sh\nexec ${emulator} -0 \"$0\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR};-0;${script}")
endfunction()

# brim_runnable(<var> <target>): a path this machine runs as the program <target>: the program
# itself, or in a cross build a script that starts it under the emulator (for a driver that takes
# the program's path alone).
function(brim_runnable out target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.run")
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  file(GENERATE OUTPUT "${script}" CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${out} "${script}" PARENT_SCOPE)
endfunction()

# brim_test(NAME <name> DIR <dir> LIBS <targets>... [ENVIRONMENT <VAR=value>...])
# One gtest executable from every .cpp in <dir>, its cases registered with ctest.
function(brim_test)
  cmake_parse_arguments(T "" "NAME;DIR" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE BRIMVALE_ASSETS_DIR="${BRIMVALE_ASSETS_DIR}"
                                                BRIMVALE_SOURCE_DIR="${BRIMVALE_SOURCE_DIR}")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    brim_emulated_self(${T_NAME})
  endif()
  if(T_ENVIRONMENT)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "${T_ENVIRONMENT}")
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# Adds the source folder <dir> when it has a CMakeLists.txt and BRIM_LEAVE_OUT (folders relative to
# the source root, set e.g. by a cross toolchain file) does not name it.
function(brim_add_subdir dir)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
  if(EXISTS "${dir}/CMakeLists.txt" AND NOT rel IN_LIST BRIM_LEAVE_OUT)
    add_subdirectory("${dir}")
  endif()
endfunction()

# Adds every direct subdirectory of the current source dir that has a CMakeLists.txt.
function(brim_add_subdirs)
  file(GLOB entries LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  foreach(e ${entries})
    if(IS_DIRECTORY "${e}")
      brim_add_subdir("${e}")
    endif()
  endforeach()
endfunction()
