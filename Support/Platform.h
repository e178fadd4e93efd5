// Platform: the process-wide owner of the character converters and the module facts.
#pragma once

#include <atomic>

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/ICUStringConverter.h"
#include "Support/ICodePageConverter.h"
#include "Support/IStringConverterFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Made once when the driver library loads, before any other thread runs, and destroyed at unload.
// From construction until destruction orvex_wstring converts through its string converter.
// ICU is never shut down here: the host process shares the library with others.
class Platform {
public:
    // Sets the process-wide start-up trace switch to traceToStdErr.
    explicit Platform(bool traceToStdErr);
    virtual ~Platform();

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The converters are borrowed: they live as long as the Platform.
    IStringConverter& GetStringConverter() { return *m_stringConverter; }
    IStringConverterFactory& GetConverterFactory() { return *m_converterFactory; }

    // Made on the first call with the driver manager encoding in force then, and kept; throws
    // "ICUCreateUConverterErr" (and makes nothing) when ICU cannot open that encoding.
    ICodePageConverter& GetDefaultEncodingConverter();

    // ICU's default locale, such as "en_US".
    const orvex_wstring& GetDefaultLocale() const { return m_defaultLocale; }

    // The executable of the process that loaded the library, not the library itself; the empty
    // string when the system cannot tell.
    orvex_wstring GetModulePath() const;

    // Linux has no system directory: always the empty string.
    orvex_wstring GetSystemDirectory() const;

private:
    CriticalSection m_lock;
    AutoPtr<ICUStringConverter> m_stringConverter;
    // Lends the string converter's pools to the converters it makes.
    AutoPtr<IStringConverterFactory> m_converterFactory;
    orvex_wstring m_defaultLocale;
    // Declared last so it goes first: it decodes through the string converter.
    AutoPtr<ICodePageConverter> m_defaultEncodingConverter;
    // Read without the lock once made; the lock only orders its one creation.
    std::atomic<ICodePageConverter*> m_publishedConverter{nullptr};
};

// The registered Platform, or null. Its owner stores the address right after constructing it, at
// most one at a time; destroying the Platform clears it, so it never points at a dead object.
extern Platform* s_platform;

}  // namespace Orvex::Support
