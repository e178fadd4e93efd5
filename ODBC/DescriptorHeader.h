// DescriptorHeader: the array-wide fields of a descriptor.
#pragma once

#include <cstdint>

#include <sqlext.h>

namespace Orvex::ODBC {

// Which of these fields a descriptor kind has is decided before SetField and GetField are called.
struct DescriptorHeader {
    int16_t allocType = 1;
    SQLUSMALLINT* arrayStatusPtr = nullptr;
    int16_t count = 0;
    uint64_t arraySize = 1;
    SQLLEN* bindOffsetPtr = nullptr;
    uint64_t bindType = 0;
    SQLULEN* rowsProcessedPtr = nullptr;

    // in_value points to the value of the field's width; for the pointer fields it is the pointer.
    // SQL_DESC_ALLOC_TYPE and unknown identifiers throw ODBCInternalException.
    void SetField(int16_t in_identifier, SQLPOINTER in_value);
    // Writes the value (8 bytes for pointers, array size and bind type, 2 for count and allocation
    // type) and, when out_length is given, that width.
    void GetField(int16_t in_identifier, SQLPOINTER out_value, SQLINTEGER* out_length) const;

    // Of an array of parameter sets: those the operation array (the array status pointer of a
    // parameter descriptor) does not mark SQL_PARAM_IGNORE; all of them without one.
    uint64_t CountSetsToProcess() const;
    // The first set after `after` (1-based; 0 starts the walk) up to last that the operation array
    // does not mark SQL_PARAM_IGNORE; last + 1 when none is left.
    uint64_t FindNextSetToProcess(uint64_t after, uint64_t last) const;
};

}  // namespace Orvex::ODBC
