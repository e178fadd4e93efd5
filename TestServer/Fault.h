// Fault: one injected failure, chosen on the command line or by a statement, so that clients can
// test their retry rules against it.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::TestServer {

struct Fault {
    enum class Kind {
        None,
        DropBeforeReply,  // the statement runs, then the connection closes instead of the reply
        DropMidFetch,     // after `amount` rows were fetched, the next fetch closes the connection
        Error,            // the statement fails with `sqlState` and `errorCode`
        InvalidHandle,    // the call answers INVALID_HANDLE_STATUS
        Slow,             // the statement takes `amount` milliseconds
        SlowFetch,        // every fetch of the statement's rows takes `amount` milliseconds
        UnknownProtocol,  // OpenSession answers a protocol version no client knows
        CatalogColumns,   // catalog calls (command line only) answer only their first `amount` columns
        BlockColumns,  // after `amount` rows were fetched, each block carries `width` columns (HiveServer2)
        NoColumns,     // the result's description (GetResultSetMetadata, getSchema) has no columns
        // The reply to the next `call` is spoiled or held; a statement arms it for its own connection.
        MissingField,    // the result's response lacks its required fields
        WrongType,       // the result field carries a type code no Thrift value has: a reader fails part-way
        WrongName,       // the reply names another call
        StallReply,      // the reply leaves only after `amount` milliseconds
        DuplicateReply,  // the reply leaves, then a copy of it `amount` milliseconds later (0: with it)
        WrongSequence,   // the reply carries another sequence number than the call's
    };

    Kind kind = Kind::None;
    int64_t amount = 0;
    std::string sqlState;
    int errorCode = 0;
    // The columns a block carries under block-columns: the result's first ones, the last repeated
    // where it asks for more.
    int64_t width = 0;
    // The call whose reply a reply fault hits ("FetchResults", "fetchN", ...).
    std::string call;

    bool IsReplyFault() const;

    // "drop-before-reply", "drop-mid-fetch=ROWS", "error=SQLSTATE[:CODE]", "invalid-handle",
    // "slow=MILLISECONDS", "slow-fetch=MILLISECONDS", "unknown-protocol", "catalog-columns=N",
    // "block-columns=ROWS:COLUMNS", "no-columns", "missing-field=CALL", "wrong-type=CALL", "wrong-name=CALL",
    // "stall-reply=CALL:MILLISECONDS", "duplicate-reply=CALL:MILLISECONDS", "wrong-sequence=CALL".
    // Throws std::invalid_argument.
    static Fault Parse(const std::string& spec);

    // Takes a leading "/*+ fault=SPEC */" off a statement; None when there is none.
    static Fault TakeFromStatement(std::string& statement);
};

}  // namespace Orvex::TestServer
