#include "Driver/DataEngine/SOTypeInfoMetadataSource.h"

#include <cstdint>

#include "Driver/Core/SOConnectionSettings.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kTypeInfoNamespace = "Orvex::SparkODBC";
constexpr const char* kTypeInfoClass = "SOTypeInfoMetadataSource";

constexpr int kTypeInfoSkip = 0;
constexpr int kTypeInfoReport = 1;
constexpr int kTypeInfoReportAndRepeat = 2;

// Which capability levels offer a type, and its Hive name.
struct TypeInfoHiveTypeRow {
    int16_t sqlType;
    int32_t minimumCapabilityLevel;
    const char16_t* hiveName;
};
constexpr TypeInfoHiveTypeRow kTypeInfoHiveTypeRows[] = {
    {-7, 0, u"BOOLEAN"}, {-6, 0, u"TINYINT"},   {-5, 0, u"BIGINT"},    {-3, 1, u"BINARY"}, {3, 2, u"DECIMAL"},
    {4, 0, u"INT"},      {5, 0, u"SMALLINT"},   {7, 0, u"FLOAT"},      {8, 0, u"DOUBLE"},  {9, 3, u"DATE"},
    {91, 3, u"DATE"},    {11, 1, u"TIMESTAMP"}, {93, 1, u"TIMESTAMP"},
};
static_assert(sizeof(kTypeInfoHiveTypeRows) / sizeof(kTypeInfoHiveTypeRows[0]) == 13);

constexpr int16_t kTypeInfoSqlChar = 1;
constexpr int16_t kTypeInfoSqlVarchar = 12;
constexpr int16_t kTypeInfoSqlWChar = -8;
constexpr int16_t kTypeInfoSqlWVarchar = -9;
constexpr int16_t kTypeInfoSqlVarbinary = -3;

// The type variants that tell a declared VARCHAR from a STRING column of the same SQL type; the catalog
// functions name a column's type by its variant.
constexpr int16_t kTypeInfoStringVariant = 0;
constexpr int16_t kTypeInfoVarcharVariant = 1;

void SetTypeInfoHiveName(SQLEngine::TypeInfoRow& io_row, const char16_t* name) {
    io_row.typeName = name;
    io_row.localTypeName = name;
}

}  // namespace

SOTypeInfoMetadataSource::SOTypeInfoMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                                   Support::ILogger* log,
                                                   const SOConnectionSettings& settings, bool isOdbc3)
    : DSIExtTypeInfoMetadataSource(restrictions, isOdbc3),
      m_log(log),
      m_settings(settings),
      m_varcharPending(settings.IsCapabilityLevelAbove(2)) {
    m_log->LogFunctionEntrance(kTypeInfoNamespace, kTypeInfoClass, "SOTypeInfoMetadataSource");
}

SOTypeInfoMetadataSource::~SOTypeInfoMetadataSource() = default;

int SOTypeInfoMetadataSource::PrepareType(SQLEngine::TypeInfoRow& io_row) {
    m_log->LogFunctionEntrance(kTypeInfoNamespace, kTypeInfoClass, "PrepareType");
    const bool unicode = m_settings.m_useUnicodeSqlCharacterTypes;
    const int16_t type = io_row.sqlType;
    if (type == (unicode ? kTypeInfoSqlWVarchar : kTypeInfoSqlVarchar)) {
        io_row.columnSize = m_settings.m_defaultStringColumnLength;
        if (m_varcharPending) {
            m_varcharPending = false;
            SetTypeInfoHiveName(io_row, u"VARCHAR");
            io_row.userDataType = kTypeInfoVarcharVariant;
            return kTypeInfoReportAndRepeat;
        }
        SetTypeInfoHiveName(io_row, u"STRING");
        io_row.userDataType = kTypeInfoStringVariant;
        return kTypeInfoReport;
    }
    if (type == (unicode ? kTypeInfoSqlWChar : kTypeInfoSqlChar)) {
        if (!m_settings.IsCapabilityLevelAbove(3)) {
            return kTypeInfoSkip;
        }
        SetTypeInfoHiveName(io_row, u"CHAR");
        io_row.nullable = 1;
        return kTypeInfoReport;
    }
    for (const TypeInfoHiveTypeRow& row : kTypeInfoHiveTypeRows) {
        if (row.sqlType != type) {
            continue;
        }
        if (!m_settings.IsCapabilityLevelAbove(row.minimumCapabilityLevel - 1)) {
            return kTypeInfoSkip;
        }
        SetTypeInfoHiveName(io_row, row.hiveName);
        io_row.nullable = 1;
        if (type == kTypeInfoSqlVarbinary) {
            io_row.columnSize = m_settings.m_binaryColumnLength;
        }
        return kTypeInfoReport;
    }
    return kTypeInfoSkip;
}

}  // namespace Orvex::SparkODBC
