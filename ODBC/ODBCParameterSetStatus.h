// ODBCParameterSetStatus: the application's parameter status array, read and written in the data
// store's status codes.
#pragma once

#include <cstdint>

#include "DSI/IParameterSetStatus.h"

namespace Orvex::ODBC {

class Descriptor;

// Without a status array every set reads as an error and writes are dropped. An error stays an
// error: only a new error status rewrites it.
class ODBCParameterSetStatus : public DSI::IParameterSetStatus {
public:
    // ipd is borrowed; its SQL_DESC_ARRAY_STATUS_PTR is read once, here.
    ODBCParameterSetStatus(uint64_t setSize, Descriptor& ipd);
    ~ODBCParameterSetStatus() override;

    // CallbackException "InvalidExecStatusCode" for an element or code outside ODBC's values, or a set
    // outside 1..set size.
    int32_t GetStatus(uint64_t set) override;
    void SetStatus(uint64_t set, int32_t code) override;
    uint64_t GetSetCount() override;
    bool IsEmpty() override;

private:
    uint64_t m_setSize;
    uint16_t* m_statusArray;
};

}  // namespace Orvex::ODBC
