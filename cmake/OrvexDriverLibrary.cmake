# orvex_add_driver_library(<target> DATA_STORE <library> [OUTPUT_NAME <name>]): libOrvexSparkODBC64.so
# (lib<name>.so when given) over the ODBC layer and the given data store (which defines
# CreateDataStoreDriver). Only the ODBC functions and the setup entries
# are exported, and the library's calls to its own exports bind inside it (-Bsymbolic), never to the
# Driver Manager's functions of the same names.
function(orvex_add_driver_library target)
    cmake_parse_arguments(ARG "" "DATA_STORE;OUTPUT_NAME" "" ${ARGN})
    if(NOT ARG_OUTPUT_NAME)
        set(ARG_OUTPUT_NAME OrvexSparkODBC64)
    endif()
    set(unit "${CMAKE_CURRENT_BINARY_DIR}/${target}_unit.cpp")
    if(NOT EXISTS "${unit}")
        file(WRITE "${unit}" "// The library's code comes from its static layers.\n")
    endif()
    add_library(${target} SHARED "${unit}")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME} PREFIX lib
                          LINK_DEPENDS "${CMAKE_SOURCE_DIR}/ODBC/exports.map")
    # The whole ODBC layer goes in, since nothing inside calls its exports. It is named as a link option,
    # not as a library with the WHOLE_ARCHIVE feature, because a data store that links the ODBC layer
    # itself would name the same library without the feature, which CMake refuses.
    target_link_libraries(${target} PRIVATE OrvexODBC ${ARG_DATA_STORE})
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:OrvexODBC>"
                        "LINKER:--no-whole-archive"
                        "-Wl,--version-script=${CMAKE_SOURCE_DIR}/ODBC/exports.map" -Wl,-Bsymbolic)
    # Every symbol the library needs must be found at link time, except under ThreadSanitizer: clang's
    # runtime for it goes into programs only (statically, its symbols exported for the libraries they
    # load), and its shared form does not start, so the library leaves the runtime's symbols to the
    # program. The other builds keep the check.
    target_link_options(${target} PRIVATE $<$<NOT:$<CONFIG:Tsan>>:-Wl,--no-undefined>)
endfunction()
