#include "Driver/DataEngine/SOCaseInsensitiveMetadataResult.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "DSI/DSIDataEngine.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kCaseResultNamespace = "Orvex::SparkODBC";
constexpr const char* kCaseResultClass = "SOCaseInsensitiveMetadataResult";

// Argument positions to upper-case and to lower-case, per catalog function; unlisted functions keep
// their arguments. -1 ends a list.
struct CaseAdjustmentRow {
    DSI::MetadataTableID id;
    int8_t upper[3];
    int8_t lower[5];
};
constexpr CaseAdjustmentRow kCaseAdjustmentRows[] = {
    {DSI::DSI_TABLES_METADATA, {0, 3, -1}, {1, 2, -1}},
    {DSI::DSI_TABLE_PRIVILEGES_METADATA, {0, -1}, {1, 2, -1}},
    {DSI::DSI_COLUMNS_METADATA, {0, -1}, {1, 2, 3, -1}},
    {DSI::DSI_COLUMN_PRIVILEGES_METADATA, {0, -1}, {1, 2, 3, -1}},
    {DSI::DSI_FOREIGN_KEYS_METADATA, {0, 3, -1}, {1, 2, 4, 5, -1}},
    {DSI::DSI_PRIMARY_KEYS_METADATA, {0, -1}, {1, 2, -1}},
    // Position 0 is the identifier type, a number.
    {DSI::DSI_SPECIAL_COLUMNS_METADATA, {1, -1}, {2, 3, -1}},
    {DSI::DSI_STATISTICS_METADATA, {0, -1}, {1, 2, -1}},
    {DSI::DSI_PROCEDURES_METADATA, {0, -1}, {1, 2, -1}},
    {DSI::DSI_PROCEDURE_COLUMNS_METADATA, {0, -1}, {1, 2, 3, -1}},
};
static_assert(sizeof(kCaseAdjustmentRows) / sizeof(kCaseAdjustmentRows[0]) == 10);

template <size_t N>
void AdjustCasePositions(const int8_t (&positions)[N], bool upper,
                         std::vector<Support::Variant>& io_arguments) {
    for (int8_t position : positions) {
        if (position < 0) {
            return;
        }
        if (static_cast<size_t>(position) >= io_arguments.size()) {
            continue;
        }
        Support::orvex_wstring text = io_arguments[position].GetWStringValue();
        if (text.IsNull()) {
            continue;
        }
        SOCaseInsensitiveMetadataResult::ToServerCase(text, upper);
        io_arguments[position] = text;
    }
}

}  // namespace

SOCaseInsensitiveMetadataResult::SOCaseInsensitiveMetadataResult(
    DSI::MetadataTableID id, const std::vector<Support::Variant>& arguments,
    const Support::orvex_wstring& escape, const Support::orvex_wstring& identifierQuote, bool metadataId,
    DSI::DSIDataEngine& engine, Support::ILogger* log)
    : m_arguments(arguments), m_log(log) {
    LogEntrance("SOCaseInsensitiveMetadataResult");
    AdjustCase(id, m_arguments);
    m_inner =
        engine.DSI::DSIDataEngine::CreateCatalogResult(id, m_arguments, escape, identifierQuote, metadataId);
}

SOCaseInsensitiveMetadataResult::~SOCaseInsensitiveMetadataResult() = default;

void SOCaseInsensitiveMetadataResult::AdjustCase(DSI::MetadataTableID id,
                                                 std::vector<Support::Variant>& io_arguments) {
    for (const CaseAdjustmentRow& row : kCaseAdjustmentRows) {
        if (row.id == id) {
            AdjustCasePositions(row.upper, true, io_arguments);
            AdjustCasePositions(row.lower, false, io_arguments);
            return;
        }
    }
}

void SOCaseInsensitiveMetadataResult::ToServerCase(Support::orvex_wstring& io_name, bool upper) {
    if (io_name.IsNull()) {
        return;
    }
    icu::UnicodeString text(io_name.GetConstBuffer(), io_name.GetLength());
    if (upper) {
        text.toUpper(icu::Locale::getRoot());
    } else {
        text.toLower(icu::Locale::getRoot());
    }
    io_name = Support::orvex_wstring(text.getBuffer(), text.length());
}

void SOCaseInsensitiveMetadataResult::LogEntrance(const char* function) const {
    if (m_log->GetLogLevel() > Support::LOG_DEBUG) {
        m_log->LogFunctionEntrance(kCaseResultNamespace, kCaseResultClass, function);
    }
}

void SOCaseInsensitiveMetadataResult::CloseCursor() {
    LogEntrance("CloseCursor");
    m_inner->CloseCursor();
}

void SOCaseInsensitiveMetadataResult::SetDataNeeded(uint16_t column, bool isNeeded) {
    m_inner->SetDataNeeded(column, isNeeded);
}

bool SOCaseInsensitiveMetadataResult::GetDataNeeded(uint16_t column) {
    LogEntrance("GetDataNeeded");
    return m_inner->GetDataNeeded(column);
}

bool SOCaseInsensitiveMetadataResult::RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset,
                                                   int64_t maxSize) {
    LogEntrance("RetrieveData");
    return m_inner->RetrieveData(column, io_data, offset, maxSize);
}

bool SOCaseInsensitiveMetadataResult::MarkCell(uint16_t column) {
    LogEntrance("MarkCell");
    return m_inner->MarkCell(column);
}

int32_t SOCaseInsensitiveMetadataResult::GetResultType() {
    LogEntrance("GetResultType");
    return m_inner->GetResultType();
}

bool SOCaseInsensitiveMetadataResult::HasRowCount() {
    LogEntrance("HasRowCount");
    return m_inner->HasRowCount();
}

int64_t SOCaseInsensitiveMetadataResult::GetRowCount() {
    LogEntrance("GetRowCount");
    return m_inner->GetRowCount();
}

DSI::IColumns* SOCaseInsensitiveMetadataResult::GetSelectColumns() {
    LogEntrance("GetSelectColumns");
    return m_inner->GetSelectColumns();
}

void SOCaseInsensitiveMetadataResult::SetCursorType(uint32_t cursorType) {
    LogEntrance("SetCursorType");
    m_inner->SetCursorType(cursorType);
}

void SOCaseInsensitiveMetadataResult::SetFetchRowsetSize(uint64_t rowsetSize) {
    LogEntrance("SetFetchRowsetSize");
    m_inner->SetFetchRowsetSize(rowsetSize);
}

bool SOCaseInsensitiveMetadataResult::Move(uint32_t direction, int64_t offset) {
    LogEntrance("Move");
    return m_inner->Move(direction, offset);
}

}  // namespace Orvex::SparkODBC
