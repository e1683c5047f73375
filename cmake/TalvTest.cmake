# talv_add_test(<name> [CORE] SOURCES <files...> [LIBS <targets...>] [SCREENS <json>])
# Builds one Qt Test executable and registers it with CTest. Every test runs on the
# offscreen platform with its own home, config and data folders, so tests can run in
# parallel and never touch the developer's own files. A cross build's tests run under Wine. A
# CORE test links the core library and Qt Test alone, never a window.
if(CMAKE_CROSSCOMPILING)
    # The Liberation fonts, which measure as Arial and Times New Roman do, Comic Neue as Comic
    # Sans MS and DejaVu Sans as Verdana, gathered in one folder.
    set(TALV_TEST_FONTS ${CMAKE_BINARY_DIR}/tests/fonts)
    file(GLOB testFonts /usr/share/fonts/truetype/liberation/*.ttf
         /usr/share/fonts/opentype/comic-neue/*.otf /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf)
    file(COPY ${testFonts} DESTINATION ${TALV_TEST_FONTS})
endif()

function(talv_add_test name)
    cmake_parse_arguments(ARG "CORE" "SCREENS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_CORE)
        target_link_libraries(${name} PRIVATE talv_coretestsupport ${ARG_LIBS})
    else()
        target_link_libraries(${name} PRIVATE talv_testsupport ${ARG_LIBS})
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    # SCREENS gives the offscreen platform screens of its own (its configfile), on Linux.
    if(ARG_SCREENS AND NOT CMAKE_CROSSCOMPILING)
        set(environment QT_QPA_PLATFORM=offscreen:configfile=${ARG_SCREENS})
    else()
        set(environment QT_QPA_PLATFORM=offscreen)
    endif()
    list(APPEND environment ${TALV_SANITIZER_ENVIRONMENT})
    if(CMAKE_CROSSCOMPILING)
        # On Windows the offscreen platform takes its fonts from a folder, not the system's:
        # the fonts that measure as those of the forms do (see TALV_TEST_FONTS).
        list(APPEND environment QT_QPA_FONTDIR=Z:${TALV_TEST_FONTS})
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${environment}"
        TIMEOUT 300)
    if(CMAKE_CROSSCOMPILING)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
endfunction()
