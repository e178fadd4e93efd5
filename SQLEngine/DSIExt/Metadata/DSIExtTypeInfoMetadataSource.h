// DSIExtTypeInfoMetadataSource: the base of a data source's SQLGetTypeInfo rows: the standard types with
// generic attributes, which the data source keeps, renames, resizes, repeats or drops type by type.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIMetadataSource.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// One row; PrepareType and InitializeUserDataType write into it directly.
struct TypeInfoRow {
    int16_t sqlType = 1;
    int16_t userDataType = 0;
    Support::orvex_wstring typeName;
    Support::orvex_wstring localTypeName;
    int32_t columnSize = 1;
    Support::orvex_wstring literalPrefix;
    Support::orvex_wstring literalSuffix;
    Support::orvex_wstring createParams;
    int16_t nullable = 1;
    bool caseSensitive = false;
    int16_t searchable = 3;
    bool unsignedAttribute = false;
    bool fixedPrecScale = false;
    // -1 reads as NULL.
    int16_t autoUniqueValue = -1;
    int16_t minimumScale = 0;
    int16_t maximumScale = 0;
    int16_t intervalPrecision = -1;
};

class DSIExtTypeInfoMetadataSource : public DSI::DSIMetadataSource {
public:
    // isOdbc3 picks the date and time codes: 91 to 93, else 9 to 11.
    DSIExtTypeInfoMetadataSource(const DSI::DSIMetadataRestrictions& restrictions, bool isOdbc3);
    ~DSIExtTypeInfoMetadataSource() override;

    // Every later Move answers false.
    void CloseCursor() override;
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

    // Registers a user data type, reported after the standard types; before the first Move.
    void AddUserDataType(int16_t code);
    // The generic values of a standard type; any other code throws SEInvalidArgumentException.
    static void InitializeTypeRow(int16_t sqlType, TypeInfoRow& out_row);
    static void ResetTypeRow(TypeInfoRow& out_row) { out_row = TypeInfoRow(); }

protected:
    // Fills the row of a registered user data type; the base has none and throws
    // InvalidOperationException.
    virtual void InitializeUserDataType(int16_t code, TypeInfoRow& io_row);
    // Decides the row of a standard type: 0 skips it, 1 reports it, 2 reports it and asks again with
    // the row as it was left (another row for the same SQL type).
    virtual int PrepareType(TypeInfoRow& io_row) = 0;

private:
    std::vector<int16_t> m_types;
    std::vector<int16_t> m_userTypes;
    size_t m_typeCursor = 0;
    size_t m_userTypeCursor = 0;
    TypeInfoRow m_row;
    bool m_repeatType = false;
};

}  // namespace Orvex::SQLEngine
