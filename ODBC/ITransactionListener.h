// ITransactionListener: told when a connection's manual-commit transaction begins and ends.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

class ITransactionListener {
public:
    virtual ~ITransactionListener() = default;

    virtual void NotifyBeginTransaction() = 0;
    // endArgument is handed on to the statements with the completion type; the result is unused.
    virtual int32_t NotifyCommit(uint8_t endArgument) = 0;
    virtual int32_t NotifyRollback(uint8_t endArgument) = 0;
};

}  // namespace Orvex::ODBC
