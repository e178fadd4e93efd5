#include "Support/Platform.h"

#include <unistd.h>
#include <climits>

#include <unicode/locid.h>

#include "Support/CriticalSectionLock.h"
#include "Support/ICUCodePageConverter.h"
#include "Support/ICUStringConverter.h"
#include "Support/StartupTrace.h"
#include "Support/StringConverterFactory.h"

namespace Orvex::Support {

Platform* s_platform = nullptr;

Platform::Platform(bool traceToStdErr)
    : m_stringConverter(new ICUStringConverter()),
      m_converterFactory(new StringConverterFactory(m_stringConverter.get())),
      m_defaultLocale(icu::Locale::getDefault().getName()) {
    SetTraceToStdErr(traceToStdErr);
    // Last, so that a failed construction leaves orvex_wstring on its direct path.
    SetPlatformStringConverter(m_stringConverter.get());
}

Platform::~Platform() {
    if (s_platform == this) {
        s_platform = nullptr;
    }
    if (GetPlatformStringConverter() == m_stringConverter.get()) {
        SetPlatformStringConverter(nullptr);
    }
}

ICodePageConverter& Platform::GetDefaultEncodingConverter() {
    if (ICodePageConverter* made = m_publishedConverter.load(std::memory_order_acquire)) {
        return *made;
    }
    CriticalSectionLock lock(m_lock);
    if (!m_defaultEncodingConverter) {
        m_defaultEncodingConverter.reset(new ICUCodePageConverter(*m_stringConverter));
        m_publishedConverter.store(m_defaultEncodingConverter.get(), std::memory_order_release);
    }
    return *m_defaultEncodingConverter;
}

orvex_wstring Platform::GetModulePath() const {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // A result that fills the buffer may have been cut: better no path than a wrong one.
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) {
        return orvex_wstring(u"");
    }
    // File names are UTF-8 whatever the application's narrow encoding.
    return orvex_wstring(path, static_cast<int32_t>(length), ENC_UTF8);
}

orvex_wstring Platform::GetSystemDirectory() const {
    return orvex_wstring(u"");
}

}  // namespace Orvex::Support
