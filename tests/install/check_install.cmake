# Runs `cmake --install` into PREFIX and checks the result: bin/parabel runs
# one pass, and share/man/man1/parabel.1 is there and formats without a single
# warning from groff, for print (its default device) and for a UTF-8 terminal.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -DGROFF=... -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()

set(program "${PREFIX}/bin/parabel")
set(page "${PREFIX}/share/man/man1/parabel.1")
foreach(file IN ITEMS "${program}" "${page}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}\ninstall log:\n${log}")
    endif()
endforeach()

# The installed program, on a piped pass with a = 1, b = 0, c = 0.
file(WRITE "${PREFIX}/input.txt" "1\n0\n0\nj\n")
execute_process(COMMAND "${program}" INPUT_FILE "${PREFIX}/input.txt"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "Nullstelle: xn = 0.0\n" at)
if(NOT status EQUAL 0 OR at EQUAL -1 OR NOT err STREQUAL "")
    message(FATAL_ERROR "installed parabel: status ${status}\nstdout:\n${out}\nstderr:\n${err}")
endif()

foreach(device IN ITEMS "" "-Tutf8")
    execute_process(COMMAND "${GROFF}" -ww -man -z ${device} "${page}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "groff -ww -man -z ${device} ${page}: status ${status}\n${err}")
    endif()
endforeach()
