# cmake -DSOURCE_DIR=<project> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
# Fails when a source file is not laid out as clang-format (.clang-format) lays it out, and
# names the files.
cmake_policy(VERSION 3.25)
set(sources "")
foreach(folder src tests bench fuzz tools)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
endforeach()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]*: error:" faults "${said}")
    list(REMOVE_DUPLICATES faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Not laid out as clang-format lays it out:\n${text}")
endif()
message(STATUS "Every source is laid out as clang-format lays it out.")
