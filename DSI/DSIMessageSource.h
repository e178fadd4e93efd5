// DSIMessageSource: turns a component id, message key and parameters into text from the XML message
// files, with the vendor's name in front.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/IMessageSource.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class DSIMessageManager;

class DSIMessageSource : public Support::IMessageSource {
public:
    // Registers the standard components and the vendor name "Orvex"; opens no file.
    explicit DSIMessageSource(bool prefixWithVendor);
    ~DSIMessageSource() override;

    DSIMessageSource(const DSIMessageSource&) = delete;
    DSIMessageSource& operator=(const DSIMessageSource&) = delete;

    void SetVendorName(const Support::orvex_wstring& name);
    // Called while the driver is built, before the source is shared; an id that is registered already
    // keeps its file, so the standard components cannot be re-pointed.
    void RegisterMessageFile(const std::string& fileName, int32_t componentId);
    void RegisterMessageFile(const std::string& fileName, const std::vector<int32_t>& componentIds);

    using Support::IMessageSource::LoadMessage;
    // A locale that is not a locale tag is read as the DriverLocale setting (or "en-US"): the locale
    // becomes part of a file path. Exceptions of the lookup are logged and passed on.
    void LoadMessage(const std::string& locale, const Support::orvex_wstring& messageKey, int32_t componentId,
                     const std::vector<Support::orvex_wstring>& parameters, Support::orvex_wstring& message,
                     int32_t& nativeErrorCode) override;
    void LoadMessage(const std::string& locale, const Support::orvex_wstring& messageKey, int32_t componentId,
                     Support::orvex_wstring& message, int32_t& nativeErrorCode) override;

    // Replaces each "%n%" (n from 1) by parameter n. A placeholder out of range stays as written; the
    // misuses are logged as warnings and never fail: any error returns the message unchanged.
    static Support::orvex_wstring GetParmeterizedMessage(
        const Support::orvex_wstring& message, const std::vector<Support::orvex_wstring>& parameters);

private:
    Support::AutoPtr<DSIMessageManager> m_manager;
};

}  // namespace Orvex::DSI
