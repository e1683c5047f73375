# Building for Windows. Debian ships no Qt for Windows: scripts/windows-deps builds one into
# a cache, and scripts/setup windows builds TALV against it with the toolchain file beside
# this one. On Linux the tests of this build run under Wine.

# The folders that hold the DLLs the program links: Qt's (and the libraries built beside it)
# and the compiler's runtime.
set(TALV_WINDOWS_DLL_FOLDERS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtimePath OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(runtimeFolder ${runtimePath} DIRECTORY)
    get_filename_component(runtimeFolder ${runtimeFolder} REALPATH)
    list(APPEND TALV_WINDOWS_DLL_FOLDERS ${runtimeFolder})
endforeach()
list(REMOVE_DUPLICATES TALV_WINDOWS_DLL_FOLDERS)

if(CMAKE_CROSSCOMPILING)
    # pkg-config finds the libraries built beside Qt, never the build machine's own.
    set(ENV{PKG_CONFIG_LIBDIR} ${QT6_INSTALL_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")

    # Every program of the build that CTest runs goes through Wine, in a Wine prefix of the
    # build's own that the fixture "wine" makes (tests/CMakeLists.txt).
    set(TALV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
    set(winePath ${TALV_WINDOWS_DLL_FOLDERS})
    list(TRANSFORM winePath REPLACE "/" "\\\\")
    list(TRANSFORM winePath PREPEND "Z:")
    list(JOIN winePath ";" winePath)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
