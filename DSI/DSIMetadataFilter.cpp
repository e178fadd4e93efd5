#include "DSI/DSIMetadataFilter.h"

#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

DSIMetadataFilter::~DSIMetadataFilter() = default;

bool DSIMetadataFilter::Matches(const Support::orvex_wstring& in_value) {
    // Encoded for the cell, so a narrow cell reads back the same text a wide one does.
    Support::CopyWStringToSqlData(in_value, *GetSqlData());
    return Matches();
}

bool DSIMetadataFilter::IsTracing(Support::ILogger* in_logger) {
    return in_logger != nullptr && in_logger->GetLogLevel() >= Support::LOG_TRACE;
}

void DSIMetadataFilter::LogFilterLine(Support::ILogger* in_logger, const char* in_className,
                                      const std::string& in_line) {
    in_logger->LogFunctionEntrance("Orvex::DSI", in_className, "LogFilter");
    in_logger->LogTrace("Orvex::DSI", in_className, "LogFilter", "%s", in_line.c_str());
}

}  // namespace Orvex::DSI
