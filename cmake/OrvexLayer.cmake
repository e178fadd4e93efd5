# Helpers that turn a layer folder into a library, its tests into CTest cases and its benchmarks
# into programs. Sources are globbed so that adding a class needs no edit here.

# Every target is a unity build (CMAKE_UNITY_BUILD in the top-level CMakeLists.txt): its .cpp files are
# compiled a batch at a time, several to one unit, and which files share a batch changes whenever a file
# is added. So a name local to a .cpp file must be unique in its whole TARGET (layer library or test
# program), not just in its file:
#  - anonymous-namespace and static helpers, constants, structs and enumerators carry the file's subject
#    (kStatementClass, not kClass; SqlToCMatrixRow, not Row; IntervalCase, not Case), or are private
#    static members of the file's class;
#  - no `using namespace` at namespace scope: it reaches every later file of the batch. Open the helper
#    namespace itself instead (namespace Orvex::Support::DatetimeTesting { ... }), or name what you use
#    with a using-declaration whose name is not also declared elsewhere in the target;
#  - a name that a .cpp defines must not also come from a header of the same target under another
#    namespace that ADL or a using-directive can reach (two `Narrow` helpers in Support tests collide);
#  - a unit ends in the next file, so no macro may outlive its .cpp (#undef it at the end).
# Check a whole target at once with -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 (one batch per target). A file that
# truly cannot share a unit (per-file compile definitions or options already keep it out) may set the
# SKIP_UNITY_BUILD_INCLUSION source property, with a one-line reason beside it.

# orvex_add_layer(<target> [EXCLUDE <regex>] DEPENDS <libs...>): a static library from every .cpp below
# this folder, but those whose path matches EXCLUDE (a subfolder that forms a library of its own).
function(orvex_add_layer target)
    cmake_parse_arguments(ARG "" "EXCLUDE" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(DEFINED ORVEX_LAYER_SOURCES_REACHED)
        # A build of a few programs only: the layer holds what those programs reach.
        set(all_sources ${sources})
        set(sources)
        foreach(source IN LISTS all_sources)
            if(source IN_LIST ORVEX_LAYER_SOURCES_REACHED)
                list(APPEND sources "${source}")
            endif()
        endforeach()
    endif()
    if(NOT sources)
        # A layer whose first class is still to come: headers only, same link interface.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
endfunction()

# orvex_add_layer_tests(<layer> DEPENDS <libs...>): one GoogleTest program for tests/<layer>, run by
# CTest as a few shards of one process each (GoogleTest's own sharding), so that a suite of thousands of
# cases costs a handful of process start-ups; the program's output names any failing case. Files named
# *ThreadedTest.cpp go into a second program labelled "threaded", which the ThreadSanitizer build runs on
# its own.
set(ORVEX_TEST_SHARDS 4 CACHE STRING "How many CTest shards each test program is split into")

function(orvex_add_layer_tests layer)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp")
    set(threaded ${all})
    list(FILTER threaded INCLUDE REGEX "ThreadedTest\\.cpp$")
    set(plain ${all})
    list(FILTER plain EXCLUDE REGEX "ThreadedTest\\.cpp$")
    foreach(kind plain threaded)
        if(NOT ${kind})
            continue()
        endif()
        set(exe ${layer}Tests)
        set(labels ${layer})
        if(kind STREQUAL "threaded")
            set(exe ${layer}ThreadedTests)
            # Label filters are regular expressions, so both -L ${layer} and -L threaded find it.
            set(labels ${layer}-threaded)
        endif()
        add_executable(${exe} ${${kind}})
        target_include_directories(${exe} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${exe} PRIVATE ${ARG_DEPENDS} GTest::gmock OrvexTestMain)
        orvex_add_sharded_test(${exe} "${labels}")
    endforeach()
endfunction()

# orvex_add_sharded_test(<exe> <labels> [TIMEOUT <seconds>] [ENVIRONMENT <NAME=value>...]): registers
# ORVEX_TEST_SHARDS CTest cases for one GoogleTest program, each running its share of the cases in one
# process, with the given variables beside the shard's own.
function(orvex_add_sharded_test exe labels)
    cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
    math(EXPR last "${ORVEX_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${exe}-${shard} COMMAND ${exe} --gtest_brief=1)
        set(environment "GTEST_TOTAL_SHARDS=${ORVEX_TEST_SHARDS}" "GTEST_SHARD_INDEX=${shard}"
                        "ORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${ARG_ENVIRONMENT})
        set_tests_properties(${exe}-${shard} PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}")
        if(ARG_TIMEOUT)
            set_tests_properties(${exe}-${shard} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
        endif()
    endforeach()
endfunction()

# orvex_add_benchmarks(<layer> DEPENDS <libs...>): one Google Benchmark program per *Bench.cpp.
function(orvex_add_benchmarks layer)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*Bench.cpp")
    foreach(source ${sources})
        get_filename_component(name ${source} NAME_WE)
        add_executable(${name} ${source})
        target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
    endforeach()
endfunction()
