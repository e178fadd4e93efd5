#include "ODBC/DescriptorHeader.h"

#include "ODBC/DescriptorFieldValue.h"
#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

void DescriptorHeader::SetField(int16_t identifier, SQLPOINTER value) {
    switch (identifier) {
    case SQL_DESC_ARRAY_STATUS_PTR:
        arrayStatusPtr = static_cast<SQLUSMALLINT*>(value);
        break;
    case SQL_DESC_COUNT:
        count = ReadFieldValue<int16_t>(value);
        break;
    case SQL_DESC_ARRAY_SIZE:
        arraySize = ReadFieldValue<uint64_t>(value);
        break;
    case SQL_DESC_BIND_OFFSET_PTR:
        bindOffsetPtr = static_cast<SQLLEN*>(value);
        break;
    case SQL_DESC_BIND_TYPE:
        bindType = ReadFieldValue<uint64_t>(value);
        break;
    case SQL_DESC_ROWS_PROCESSED_PTR:
        rowsProcessedPtr = static_cast<SQLULEN*>(value);
        break;
    case SQL_DESC_ALLOC_TYPE:
        throw ODBCInternalException("CannotSetDescAllocType");
    default:
        throw ODBCInternalException("InvalidDescFieldIdent");
    }
}

void DescriptorHeader::GetField(int16_t identifier, SQLPOINTER value, SQLINTEGER* length) const {
    switch (identifier) {
    case SQL_DESC_ALLOC_TYPE:
        WriteFieldValue(value, allocType, length);
        break;
    case SQL_DESC_ARRAY_STATUS_PTR:
        WriteFieldValue(value, arrayStatusPtr, length);
        break;
    case SQL_DESC_COUNT:
        WriteFieldValue(value, count, length);
        break;
    case SQL_DESC_ARRAY_SIZE:
        WriteFieldValue(value, arraySize, length);
        break;
    case SQL_DESC_BIND_OFFSET_PTR:
        WriteFieldValue(value, bindOffsetPtr, length);
        break;
    case SQL_DESC_BIND_TYPE:
        WriteFieldValue(value, bindType, length);
        break;
    case SQL_DESC_ROWS_PROCESSED_PTR:
        WriteFieldValue(value, rowsProcessedPtr, length);
        break;
    default:
        throw ODBCInternalException("InvalidDescFieldIdent");
    }
}

uint64_t DescriptorHeader::CountSetsToProcess() const {
    if (arrayStatusPtr == nullptr) {
        return arraySize;
    }
    uint64_t sets = 0;
    for (uint64_t set = 0; set < arraySize; ++set) {
        sets += arrayStatusPtr[set] != SQL_PARAM_IGNORE ? 1 : 0;
    }
    return sets;
}

uint64_t DescriptorHeader::FindNextSetToProcess(uint64_t after, uint64_t last) const {
    uint64_t set = after + 1;
    while (arrayStatusPtr != nullptr && set <= last && arrayStatusPtr[set - 1] == SQL_PARAM_IGNORE) {
        ++set;
    }
    return set;
}

}  // namespace Orvex::ODBC
