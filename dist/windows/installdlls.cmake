# Installs into bin/ the DLLs that the modules in TALV_MODULES import, directly or through
# each other, from the folders in TALV_DLL_FOLDERS (Qt's, the libraries built beside it, the
# compiler's runtime); a DLL found in none of them is the system's own. The imports are read
# with objdump, so this runs on the build machine. The compiler's DLLs come with debugging
# data, which the copies lose.
cmake_policy(VERSION 3.25)
set(queue ${TALV_MODULES})
set(seen)
while(queue)
    list(POP_FRONT queue module)
    execute_process(COMMAND ${TALV_OBJDUMP} -p ${module} OUTPUT_VARIABLE imports
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${imports}")
    foreach(import ${imports})
        string(REPLACE "DLL Name: " "" name "${import}")
        string(TOLOWER "${name}" key)
        if(key IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${key})
        foreach(folder ${TALV_DLL_FOLDERS})
            if(EXISTS ${folder}/${name})
                file(INSTALL ${folder}/${name} DESTINATION ${CMAKE_INSTALL_PREFIX}/bin)
                execute_process(COMMAND ${TALV_STRIP} --strip-debug ${CMAKE_INSTALL_PREFIX}/bin/${name}
                                COMMAND_ERROR_IS_FATAL ANY)
                list(APPEND queue ${folder}/${name})
                break()
            endif()
        endforeach()
    endforeach()
endwhile()
