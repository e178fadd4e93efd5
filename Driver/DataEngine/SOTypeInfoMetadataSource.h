// SOTypeInfoMetadataSource: SQLGetTypeInfo's rows for Hive: the engine's standard types under Hive's type
// names, each kept only when the server's capability level offers it.
#pragma once

#include "SQLEngine/DSIExt/Metadata/DSIExtTypeInfoMetadataSource.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

struct SOConnectionSettings;

// One source serves one SQLGetTypeInfo call: the variable-length character type is listed as VARCHAR
// once (where the server has VARCHAR) and then as STRING.
class SOTypeInfoMetadataSource : public SQLEngine::DSIExtTypeInfoMetadataSource {
public:
    // The log and the settings are borrowed.
    SOTypeInfoMetadataSource(const DSI::DSIMetadataRestrictions& restrictions, Support::ILogger* log,
                             const SOConnectionSettings& settings, bool isOdbc3);
    ~SOTypeInfoMetadataSource() override;

protected:
    int PrepareType(SQLEngine::TypeInfoRow& io_row) override;

private:
    Support::ILogger* m_log;
    const SOConnectionSettings& m_settings;
    bool m_varcharPending;
};

}  // namespace Orvex::SparkODBC
