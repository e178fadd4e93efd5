#include "Driver/Core/SOHiveClient.h"

namespace Orvex::SparkODBC {

SOHiveClient::SOHiveClient(Support::ILogger* log, const SOConnectionSettings& settings, void* connection,
                           Support::IWarningListener* warningListener, SOHiveCxnPool* pool)
    : m_log(log),
      m_settings(settings),
      m_connection(connection),
      m_warningListener(warningListener),
      m_pool(pool) {}

SOHiveClient::~SOHiveClient() = default;

}  // namespace Orvex::SparkODBC
