// SOCaseInsensitiveMetadataResult: a catalog result whose search arguments were first brought into the
// server's letter case: the catalog in upper case ("SPARK"), schemas, tables and columns in lower case.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IResult.h"
#include "DSI/MetadataTableID.h"
#include "Support/AutoPtr.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class DSIDataEngine;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

// Every operation passes through to the result the engine made over the adjusted arguments.
class SOCaseInsensitiveMetadataResult : public DSI::IResult {
public:
    // The arguments are in the order of the catalog function's ODBC arguments. The inner result comes
    // from the engine's own catalog-result creation (never a subclass's), so no second wrapper is made;
    // its failure leaves the constructor. The engine and the log are borrowed.
    SOCaseInsensitiveMetadataResult(DSI::MetadataTableID id, const std::vector<Support::Variant>& arguments,
                                    const Support::orvex_wstring& escape,
                                    const Support::orvex_wstring& identifierQuote, bool metadataId,
                                    DSI::DSIDataEngine& engine, Support::ILogger* log);
    ~SOCaseInsensitiveMetadataResult() override;

    // Upper- or lower-cases the arguments the function's table marks; NULL arguments stay NULL.
    static void AdjustCase(DSI::MetadataTableID id, std::vector<Support::Variant>& io_arguments);
    // The server's letter case of a name, by Unicode's own rules and never a locale's: under a Turkish
    // locale "ID" would become "\u0131d", a name no server has. NULL stays NULL.
    static void ToServerCase(Support::orvex_wstring& io_name, bool upper);

    void CloseCursor() override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;
    bool GetDataNeeded(uint16_t column) override;
    bool RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool MarkCell(uint16_t column) override;
    int32_t GetResultType() override;
    bool HasRowCount() override;
    int64_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override;
    void SetCursorType(uint32_t cursorType) override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    void LogEntrance(const char* function) const;

    std::vector<Support::Variant> m_arguments;
    Support::AutoPtr<DSI::IResult> m_inner;
    Support::ILogger* m_log;
};

}  // namespace Orvex::SparkODBC
