#include "Driver/Core/SODriver.h"

#include <curl/curl.h>

#include "DSI/DSIFileLogger.h"
#include "Driver/Core/SOEnvironment.h"
#include "DriverSupport/DSProductHelper.h"
#include "Support/AttributeData.h"
#include "Support/EncodingType.h"
#include "Support/ILogger.h"
#include "Support/Security/ICredentialFactory.h"

namespace Orvex::SparkODBC {

using Support::AttributeData;

namespace {

constexpr const char* kSODriverNamespace = "Orvex::SparkODBC";
constexpr const char* kSODriverClass = "SODriver";

constexpr int32_t kDriverNameProperty = 3;
constexpr int32_t kSODriverDriverVersionProperty = 5;
constexpr int32_t kDatabaseCharEncodingProperty = 14;
constexpr int32_t kDatabaseWCharEncodingProperty = 15;
constexpr int32_t kUseLocalCredentialsProperty = 20;

constexpr int32_t SO_DRIVER_DRIVER_COMPONENT_ID = 100;
constexpr int32_t THRIFT_EXTENSION_COMPONENT_ID = 200;

}  // namespace

SODriver::SODriver(const Support::orvex_wstring& vendorName, const Support::orvex_wstring& driverName) {
    m_driverLog.reset(new DSI::DSIFileLogger(
        Support::orvex_wstring(DriverSupport::DSProductHelper::GetLogFilePrefix() + ".log")));
    m_driverLog->LogFunctionEntrance(kSODriverNamespace, kSODriverClass, "SODriver");

    SetProperty(kDriverNameProperty, AttributeData::MakeNewWString(driverName));
    SetProperty(kSODriverDriverVersionProperty,
                AttributeData::MakeNewWString(DriverSupport::DSProductHelper::GetDriverVersion()));
    SetProperty(kDatabaseCharEncodingProperty, AttributeData::MakeNewInt16(Support::ENC_UTF8));
    SetProperty(kDatabaseWCharEncodingProperty, AttributeData::MakeNewInt16(Support::ENC_UTF16_LE));
    SetProperty(kUseLocalCredentialsProperty, AttributeData::MakeNewUInt32(1));

    GetDSIMessageSource().RegisterMessageFile("OrvexSparkODBCMessages", SO_DRIVER_DRIVER_COMPONENT_ID);
    GetDSIMessageSource().RegisterMessageFile("ThriftExtensionMessages", THRIFT_EXTENSION_COMPONENT_ID);
    if (vendorName.GetLength() > 0) {
        GetDSIMessageSource().SetVendorName(vendorName);
    }
    // libcurl counts its global initialisations, so a host application that uses it too keeps its own.
    curl_global_init(CURL_GLOBAL_ALL);
}

SODriver::~SODriver() {
    m_driverLog->LogFunctionEntrance(kSODriverNamespace, kSODriverClass, "~SODriver");
    curl_global_cleanup();
}

Support::AutoPtr<DSI::IEnvironment> SODriver::CreateEnvironment() {
    m_driverLog->LogFunctionEntrance(kSODriverNamespace, kSODriverClass, "CreateEnvironment");
    return Support::AutoPtr<DSI::IEnvironment>(new SOEnvironment(this));
}

Support::ILogger* SODriver::GetDriverLog() {
    return m_driverLog.get();
}

void SODriver::CreateCredentialFactory(Support::AutoPtr<Support::ICredentialFactory>& factory) {
    m_driverLog->LogFunctionEntrance(kSODriverNamespace, kSODriverClass, "CreateCredentialFactory");
    // GSSAPI is linked, never loaded at run time, so the factory over it is always the one to give.
    DSIDriver::CreateCredentialFactory(factory);
}

}  // namespace Orvex::SparkODBC
