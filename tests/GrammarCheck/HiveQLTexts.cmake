# The statement texts that the end-to-end tests send to the test server, which records them into one
# file while they run; the grammar check (this folder's CMakeLists.txt) reads it after them.
set(ORVEX_HIVEQL_TEXTS "${CMAKE_BINARY_DIR}/hiveql-texts.jsonl")

# orvex_record_hiveql_texts(<test>...): the tests' servers record every text they receive, and the check
# runs once they are all done (it cleans up their fixture). Call it in the folder that adds the tests.
function(orvex_record_hiveql_texts)
    foreach(test IN LISTS ARGN)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                     "ORVEX_TEST_SERVER_STATEMENT_LOG=${ORVEX_HIVEQL_TEXTS}")
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED HiveQLTexts)
    endforeach()
endfunction()

# Likewise for every shard of a program that orvex_add_sharded_test added.
function(orvex_record_sharded_hiveql_texts program)
    math(EXPR last "${ORVEX_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
        orvex_record_hiveql_texts(${program}-${shard})
    endforeach()
endfunction()
