#include "Driver/DataEngine/SOTemporaryTable.h"

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/SOHiveTemporaryTable.h"
#include "Driver/DataEngine/SOTemporaryTableManager.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kTemporaryTableNamespace = "Orvex::SparkODBC";
constexpr const char* kTemporaryTableClass = "SOTemporaryTable";
constexpr int16_t kTemporaryTableBit = -7;
constexpr int16_t kTemporaryTableWVarChar = -9;

std::string TemporaryTableSelectText(SOTemporaryTableManager& manager, const std::string& schema,
                                     const std::string& table) {
    return SOTable::MakeSelectText(
        schema, manager.GetLockedBackendTemporaryTable(schema, table)->GetBackendTableName());
}

// Character values are kept as bytes of their type's encoding (UTF-16 for wide storage).
void TemporaryTableUtf8(Support::SqlData& data, std::string& out) {
    const Support::EncodingType encoding = data.GetMetadata()->GetEncoding();
    if (encoding == Support::ENC_UTF8) {
        out.assign(static_cast<const char*>(data.GetBuffer()), data.GetLength());
        return;
    }
    out = Support::orvex_wstring(data.GetBuffer(), static_cast<int32_t>(data.GetLength()), encoding)
              .GetAsEncodedString(Support::ENC_UTF8);
}

}  // namespace

SOTemporaryTable::SOTemporaryTable(SOStatement& statement, SOConnectionSettings& settings,
                                   SOMetadataCache& cache, SOTemporaryTableManager& manager,
                                   const std::string& catalog, const std::string& schema,
                                   const std::string& table, int32_t openType)
    : SOTemporaryTable(statement, settings, cache, manager, catalog, schema, table, openType,
                       TemporaryTableSelectText(manager, schema, table)) {}

SOTemporaryTable::SOTemporaryTable(SOStatement& statement, SOConnectionSettings& settings,
                                   SOMetadataCache& cache, SOTemporaryTableManager& manager,
                                   const std::string& catalog, const std::string& schema,
                                   const std::string& table, int32_t openType, const std::string& queryText)
    : SOTable(statement, settings, cache, catalog, schema, table, queryText,
              MakeQueryContext(statement, queryText)),
      m_manager(manager) {
    GetLog()->LogFunctionEntrance(kTemporaryTableNamespace, kTemporaryTableClass, "SOTemporaryTable");
    if (openType == 0) {
        m_manager.GetLockedBackendTemporaryTable(schema, table)->LoadDataToTable(statement.GetClient());
    }
}

SOTemporaryTable::~SOTemporaryTable() {
    GetLog()->LogFunctionEntrance(kTemporaryTableNamespace, kTemporaryTableClass, "~SOTemporaryTable");
}

std::string SOTemporaryTable::GetBackendTableName() {
    return m_manager.GetLockedBackendTemporaryTable(GetSchema(), GetTable())->GetBackendTableName();
}

void SOTemporaryTable::AppendRow() {
    m_cells.assign(m_manager.GetLockedBackendTemporaryTable(GetSchema(), GetTable())->GetColumnCount(),
                   std::string());
}

bool SOTemporaryTable::WriteData(uint16_t column, Support::SqlData* data, int64_t /*offset*/,
                                 bool isDefault) {
    if (column >= m_cells.size()) {
        m_cells.resize(column + 1u);
    }
    std::string& cell = m_cells[column];
    if (isDefault || data == nullptr || data->IsNull()) {
        cell = SOHiveTemporaryTable::NULL_FIELD;
        return false;
    }
    ValueText(*data, column);
    SOHiveTemporaryTable::AppendEscapedField(m_scratch.data(), m_scratch.size(),
                                             GetSettings().m_fieldDelimiter[0], cell);
    return false;
}

void SOTemporaryTable::OnFinishRowUpdate() {
    SOLockedHiveTemporaryTable table = m_manager.GetLockedBackendTemporaryTable(GetSchema(), GetTable());
    m_scratch.clear();
    for (const std::string& cell : m_cells) {
        m_scratch += cell;
        m_scratch += GetSettings().m_fieldDelimiter;
    }
    table->AppendRowText(m_scratch);
    m_cells.clear();
}

void SOTemporaryTable::ValueText(Support::SqlData& data, uint16_t column) {
    Support::SqlTypeMetadata& type = *data.GetMetadata();
    if (type.GetSqlType() == kTemporaryTableBit) {
        m_scratch = *static_cast<const uint8_t*>(data.GetBuffer()) != 0 ? "true" : "false";
    } else if (type.IsCharacter() || type.IsWideCharacter()) {
        TemporaryTableUtf8(data, m_scratch);
    } else {
        // Every other type through the converters' text form, as a wide character value.
        Support::AutoPtr<Support::SqlTypeMetadata> textType =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(kTemporaryTableWVarChar,
                                                                                    false, 0);
        textType->SetLengthOrIntervalPrecision(INT32_MAX);
        Support::AutoPtr<Support::SqlData> text =
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(textType.get());
        Support::AutoPtr<Support::ISqlToSqlConverter> converter =
            Support::SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(data, *text, nullptr);
        Support::AutoPtr<Support::ConversionResult> result = converter->Convert(data, *text);
        if (result != nullptr) {
            Support::IWarningListener* listener = GetStatement().GetWarningListener();
            if (listener == nullptr) {
                throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, 100, result->GetMessageKey());
            }
            listener->HandleConversionResult(*result, static_cast<int16_t>(column + 1), -1);
        }
        TemporaryTableUtf8(*text, m_scratch);
    }
}

}  // namespace Orvex::SparkODBC
