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
struct HiveTypeRow {
    int16_t sqlType;
    int32_t minimumCapabilityLevel;
    const char16_t* hiveName;
};
constexpr HiveTypeRow kHiveTypeRows[] = {
    {-7, 0, u"BOOLEAN"}, {-6, 0, u"TINYINT"},   {-5, 0, u"BIGINT"},    {-3, 1, u"BINARY"}, {3, 2, u"DECIMAL"},
    {4, 0, u"INT"},      {5, 0, u"SMALLINT"},   {7, 0, u"FLOAT"},      {8, 0, u"DOUBLE"},  {9, 3, u"DATE"},
    {91, 3, u"DATE"},    {11, 1, u"TIMESTAMP"}, {93, 1, u"TIMESTAMP"},
};
static_assert(sizeof(kHiveTypeRows) / sizeof(kHiveTypeRows[0]) == 13);

constexpr int16_t kSqlChar = 1;
constexpr int16_t kSqlVarchar = 12;
constexpr int16_t kSqlWChar = -8;
constexpr int16_t kSqlWVarchar = -9;
constexpr int16_t kSqlVarbinary = -3;

void SetHiveName(SQLEngine::TypeInfoRow& io_row, const char16_t* name) {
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
    if (type == (unicode ? kSqlWVarchar : kSqlVarchar)) {
        io_row.columnSize = m_settings.m_defaultStringColumnLength;
        if (m_varcharPending) {
            m_varcharPending = false;
            SetHiveName(io_row, u"VARCHAR");
            return kTypeInfoReportAndRepeat;
        }
        SetHiveName(io_row, u"STRING");
        return kTypeInfoReport;
    }
    if (type == (unicode ? kSqlWChar : kSqlChar)) {
        if (!m_settings.IsCapabilityLevelAbove(3)) {
            return kTypeInfoSkip;
        }
        SetHiveName(io_row, u"CHAR");
        io_row.nullable = 1;
        return kTypeInfoReport;
    }
    for (const HiveTypeRow& row : kHiveTypeRows) {
        if (row.sqlType != type) {
            continue;
        }
        if (!m_settings.IsCapabilityLevelAbove(row.minimumCapabilityLevel - 1)) {
            return kTypeInfoSkip;
        }
        SetHiveName(io_row, row.hiveName);
        io_row.nullable = 1;
        if (type == kSqlVarbinary) {
            io_row.columnSize = m_settings.m_binaryColumnLength;
        }
        return kTypeInfoReport;
    }
    return kTypeInfoSkip;
}

}  // namespace Orvex::SparkODBC
