#include "Driver/DataEngine/SOResultSet.h"

#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kResultSetNamespace = "Orvex::SparkODBC";
constexpr const char* kResultSetClass = "SOResultSet";

}  // namespace

SOResultSet::SOResultSet(SOHiveQueryContext& context, SOStatement& statement, SOConnectionSettings& settings)
    : SOResultSetBase(statement, settings, context),
      m_noResultSet(SOHiveResultSetUtilities::ReturnsNoResultSet(context.GetQuery())) {
    GetLog()->LogFunctionEntrance(kResultSetNamespace, kResultSetClass, "SOResultSet");
}

SOResultSet::~SOResultSet() {
    GetLog()->LogFunctionEntrance(kResultSetNamespace, kResultSetClass, "~SOResultSet");
}

int32_t SOResultSet::GetResultType() {
    return m_noResultSet ? DSI::RESULT_TYPE_ROW_COUNT : DSI::RESULT_TYPE_ROW_SET;
}

bool SOResultSet::HasRowCount() {
    GetLog()->LogFunctionEntrance(kResultSetNamespace, kResultSetClass, "HasRowCount");
    return m_noResultSet || SOResultSetBase::HasRowCount();
}

}  // namespace Orvex::SparkODBC
