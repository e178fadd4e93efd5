#include "DSI/DSIDriver.h"

#include <cstdio>
#include <limits>
#include <string>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIException.h"
#include "DSI/DSILog.h"
#include "DSI/DSISettings.h"
#include "DSI/IEnvironment.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Security/CredentialFactoryProvider.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/TypedDataFactoryProvider.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

constexpr int kMajorVersion = 9;
constexpr int kMinorVersion = 2;
constexpr int kBuildNumber = 1029;

constexpr uint16_t kDefaultStrategy = 2;
constexpr uint32_t kDefaultLimitMegabytes = 1024;
constexpr uint32_t kBytesPerMegabyte = 1048576;
constexpr uint16_t kDSIDriverDefaultThresholdPercent = 80;

// The number in the setting, or fallback when it is empty or not a number of that width.
template <class T>
T ParseSetting(std::string (*getter)(), T (*parse)(const std::string&, bool), T fallback) {
    const std::string text = ReadDSISetting(getter);
    if (text.empty()) {
        return fallback;
    }
    try {
        return parse(text, true);
    } catch (const Support::ErrorException&) {
        return fallback;
    }
}

Support::CredentialFactoryProvider& ProcessCredentialFactoryProvider() {
    static Support::CredentialFactoryProvider provider;
    return provider;
}

}  // namespace

DSIDriver::DSIDriver() : m_messageSource(true) {
    SetDefaultProperties();
}

DSIDriver::~DSIDriver() {
    if (GetDSIDriver() == this) {
        SetDSIDriver(nullptr, nullptr);
    }
}

AttributeData* DSIDriver::GetProperty(int32_t key) {
    const auto it = m_properties.find(key);
    if (it == m_properties.end()) {
        throw DSIException(u"DSIDriverPropNotFound", {Support::NumberConverter::ConvertInt32ToWString(key)});
    }
    return it->second.get();
}

void DSIDriver::SetProperty(int32_t key, AutoPtr<AttributeData> value) {
    m_properties[key] = std::move(value);
}

Support::ILogger* DSIDriver::GetDriverLog() {
    Support::CriticalSectionLock lock(m_lock);
    if (!m_driverLog) {
        m_driverLog.reset(new DSILog(orvex_wstring(u"driver.log")));
    }
    return m_driverLog.get();
}

void DSIDriver::CreateSupportFactories(AutoPtr<Support::TypedDataFactoryProvider>& provider) {
    provider.reset(new Support::TypedDataFactoryProvider());
}

void DSIDriver::CreateCredentialFactory(AutoPtr<Support::ICredentialFactory>& factory) {
    factory = ProcessCredentialFactoryProvider().CreateCredentialFactory(*GetDriverLog());
}

void DSIDriver::SetDefaultProperties() {
    char version[32];
    std::snprintf(version, sizeof(version), "%02d.%02d.%04d", kMajorVersion, kMinorVersion, kBuildNumber);

    SetProperty(1, AttributeData::MakeNewUInt16(0));
    SetProperty(2, AttributeData::MakeNewUInt32(0));
    SetProperty(5, AttributeData::MakeNewWString(orvex_wstring(version)));
    SetProperty(3, AttributeData::MakeNewWString(orvex_wstring(u"")));
    SetProperty(4, AttributeData::MakeNewWString(orvex_wstring(u"03.52")));
    SetProperty(16, AttributeData::MakeNewWString(orvex_wstring(u"1995")));
    SetProperty(6, AttributeData::MakeNewUInt16(0));
    SetProperty(7, AttributeData::MakeNewInt32(65532));
    SetProperty(9, AttributeData::MakeNewInt32(65532));
    SetProperty(8, AttributeData::MakeNewInt32(65532));
    SetProperty(10, AttributeData::MakeNewInt32(0));
    SetProperty(11, AttributeData::MakeNewUInt32(1));
    SetProperty(12, AttributeData::MakeNewInt16(0));
    SetProperty(13, AttributeData::MakeNewUInt32(2));
    SetProperty(17, AttributeData::MakeNewUInt32(0));
    SetProperty(27, AttributeData::MakeNewUInt32(1));
    SetProperty(21, AttributeData::MakeNewUInt32(0));
    SetProperty(25, AttributeData::MakeNewUInt32(0));
    SetProperty(26, AttributeData::MakeNewUInt32(0));
    SetProperty(22, AttributeData::MakeNewUInt32(1));

    // An unusable ANSIENCODING setting (or none readable) means: detect it from the system.
    Support::EncodingType encoding = Support::ENC_DETECT;
    try {
        encoding = Support::OrvexSettingReader::GetAppCharEncoding();
    } catch (const Support::ErrorException&) {
        encoding = Support::ENC_DETECT;
    }
    orvex_wstring::InitializeAnsiEncoding(encoding);
    SetProperty(14, AttributeData::MakeNewInt16(static_cast<int16_t>(orvex_wstring::GetAnsiEncoding())));
    SetProperty(15, AttributeData::MakeNewInt16(static_cast<int16_t>(Support::ENC_UTF16_LE)));
    SetProperty(20, AttributeData::MakeNewUInt32(0));
    SetProperty(24, AttributeData::MakeNewWString(orvex_wstring()));

    LoadMemorySettings();
}

void DSIDriver::LoadMemorySettings() {
    using Support::NumberConverter;
    using Support::OrvexSettingReader;

    uint16_t strategy = ParseSetting<uint16_t>(&OrvexSettingReader::GetMemoryManagerStrategy,
                                               &NumberConverter::ConvertStringToUInt16, kDefaultStrategy);
    if (strategy < 1 || strategy > 3) {
        strategy = kDefaultStrategy;
    }
    SetProperty(18, AttributeData::MakeNewUInt16(strategy));

    uint32_t megabytes =
        ParseSetting<uint32_t>(&OrvexSettingReader::GetMemoryManagerMemoryLimit,
                               &NumberConverter::ConvertStringToUInt32, kDefaultLimitMegabytes);
    if (megabytes == 0) {
        megabytes = kDefaultLimitMegabytes;
    }
    // 4096 megabytes and more do not fit the 32-bit byte count: the largest count stands for them
    // rather than a wrapped, far smaller one.
    const uint64_t bytes = static_cast<uint64_t>(megabytes) * kBytesPerMegabyte;
    const uint32_t limit = bytes > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                        : static_cast<uint32_t>(bytes);
    SetProperty(19, AttributeData::MakeNewUInt32(limit));

    uint32_t threshold =
        ParseSetting<uint32_t>(&OrvexSettingReader::GetMemoryManagerThresholdPercent,
                               &NumberConverter::ConvertStringToUInt32, kDSIDriverDefaultThresholdPercent);
    if (threshold > 100) {
        threshold = kDSIDriverDefaultThresholdPercent;
    }
    SetProperty(23, AttributeData::MakeNewUInt16(static_cast<uint16_t>(threshold)));
}

}  // namespace Orvex::DSI
