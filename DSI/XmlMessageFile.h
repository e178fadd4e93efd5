// XmlMessageFile: reads the messages of one component file in one locale from its XML file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class XmlMessageFile {
public:
    // Opens nothing yet.
    XmlMessageFile(const std::string& componentFileName, const std::string& locale);
    ~XmlMessageFile();

    XmlMessageFile(const XmlMessageFile&) = delete;
    XmlMessageFile& operator=(const XmlMessageFile&) = delete;

    // False only when no file could be opened (message then says where it was looked for). Otherwise
    // true, with the text and code of the first Error with the key from the first Package of the
    // component on, or a not-found text and -1. A malformed number in the file throws the strict
    // parser's error.
    bool FindMessage(const std::string& locale, const Support::orvex_wstring& key, int32_t componentId,
                     Support::orvex_wstring& message, int32_t& nativeErrorCode);

    const std::string& GetComponentFileName() const { return m_componentFileName; }

private:
    void OpenFile();
    // The messages directory with its trailing "/".
    static std::string GetMessagesDirectory();

    std::string m_firstCandidatePath;
    std::string m_componentFileName;
    FILE* m_file = nullptr;
    std::string m_locale;
};

}  // namespace Orvex::DSI
