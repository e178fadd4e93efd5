#include "DSI/XmlMessageFile.h"

#include <cstring>
#include <exception>
#include <vector>

#include <expat.h>

#include "DSI/DSISettings.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

namespace {

constexpr size_t kBlockSize = 8192;

orvex_wstring FromUtf8(const char* text, size_t length) {
    return orvex_wstring(text, static_cast<int32_t>(length), Support::ENC_UTF8);
}

orvex_wstring FromUtf8(const char* text) {
    return FromUtf8(text, std::strlen(text));
}

const char* FindAttribute(const XML_Char** attributes, const char* name) {
    for (size_t i = 0; attributes[i] != nullptr; i += 2) {
        if (std::strcmp(attributes[i], name) == 0) {
            return attributes[i + 1];
        }
    }
    return nullptr;
}

// One lookup's progress through the file, handed to Expat as its user data.
struct XmlMessageParseState {
    bool insideMatchingPackage = false;
    bool found = false;
    bool done = false;
    orvex_wstring key;
    orvex_wstring defaultComponent;
    orvex_wstring text;
    int32_t componentId = 0;
    int32_t nativeErrorCode = 0;
    uint16_t parameterCount = 0;
    XML_Parser parser = nullptr;
    // A handler's exception, kept here and rethrown after the parser is freed: nothing may unwind
    // through Expat's C frames.
    std::exception_ptr failure;
};

void StartElement(XmlMessageParseState& state, const char* name, const XML_Char** attributes) {
    if (state.done) {
        return;
    }
    if (!state.insideMatchingPackage && std::strcmp(name, "Package") == 0) {
        const char* defaultComponent = FindAttribute(attributes, "DefaultComponent");
        state.defaultComponent = defaultComponent != nullptr ? FromUtf8(defaultComponent) : orvex_wstring();
        const char* id = FindAttribute(attributes, "ID");
        state.insideMatchingPackage =
            id != nullptr && Support::NumberConverter::ConvertCharsToInt32(id, true) == state.componentId;
        return;
    }
    if (!state.insideMatchingPackage || std::strcmp(name, "Error") != 0) {
        return;
    }
    const char* key = FindAttribute(attributes, "Key");
    if (key == nullptr || FromUtf8(key) != state.key) {
        return;
    }
    state.found = true;
    state.text = orvex_wstring(u"");
    const char* component = FindAttribute(attributes, "Component");
    const orvex_wstring componentName = component != nullptr ? FromUtf8(component) : state.defaultComponent;
    if (!componentName.IsNull() && componentName.GetLength() > 0) {
        state.text += orvex_wstring(u"[") + componentName + orvex_wstring(u"] ");
    }
    const char* parameters = FindAttribute(attributes, "Params");
    state.parameterCount =
        parameters != nullptr ? Support::NumberConverter::ConvertStringToUInt16(parameters, true) : 0;
    const char* code = FindAttribute(attributes, "NativeErrorCode");
    if (code != nullptr) {
        state.nativeErrorCode = Support::NumberConverter::ConvertCharsToInt32(code, true);
        state.text += orvex_wstring(u"(") + FromUtf8(code) + orvex_wstring(u") ");
    }
}

void XMLCALL OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    XmlMessageParseState& state = *static_cast<XmlMessageParseState*>(userData);
    try {
        StartElement(state, name, attributes);
    } catch (...) {
        state.failure = std::current_exception();
        state.done = true;
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void XMLCALL OnEndElement(void* userData, const XML_Char*) {
    XmlMessageParseState& state = *static_cast<XmlMessageParseState*>(userData);
    if (state.found) {
        state.done = true;
    }
}

void XMLCALL OnCharacterData(void* userData, const XML_Char* data, int length) {
    XmlMessageParseState& state = *static_cast<XmlMessageParseState*>(userData);
    if (!state.found || state.done) {
        return;
    }
    try {
        state.text += FromUtf8(data, static_cast<size_t>(length));
    } catch (...) {
        state.failure = std::current_exception();
        state.done = true;
        XML_StopParser(state.parser, XML_FALSE);
    }
}

class ParserHolder {
public:
    ParserHolder() : m_parser(XML_ParserCreate(nullptr)) {
        if (m_parser == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~ParserHolder() { XML_ParserFree(m_parser); }
    ParserHolder(const ParserHolder&) = delete;
    ParserHolder& operator=(const ParserHolder&) = delete;
    XML_Parser Get() const { return m_parser; }

private:
    XML_Parser m_parser;
};

}  // namespace

XmlMessageFile::XmlMessageFile(const std::string& componentFileName, const std::string& locale)
    : m_componentFileName(componentFileName), m_locale(locale) {}

XmlMessageFile::~XmlMessageFile() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

std::string XmlMessageFile::GetMessagesDirectory() {
    std::string directory = ReadDSISetting(&Support::OrvexSettingReader::GetErrorMessagesPath);
    return directory.empty() ? "/" : directory;
}

void XmlMessageFile::OpenFile() {
    const std::string directory = GetMessagesDirectory();
    m_firstCandidatePath = directory + m_locale + "/" + m_componentFileName + ".xml";
    // The locale is part of the path: only a locale tag may get that far.
    if (!IsLocaleTag(m_locale)) {
        return;
    }
    m_file = std::fopen(m_firstCandidatePath.c_str(), "re");
    if (m_file == nullptr) {
        m_file = std::fopen((directory + m_componentFileName + "_" + m_locale + ".xml").c_str(), "re");
    }
}

bool XmlMessageFile::FindMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                                 orvex_wstring& message, int32_t& nativeErrorCode) {
    if (m_file == nullptr) {
        OpenFile();
    }
    if (m_file == nullptr) {
        nativeErrorCode = -1;
        message =
            orvex_wstring(u"[DSI] The error message ") + key + orvex_wstring(" could not be found in the ") +
            orvex_wstring(locale) + orvex_wstring(" locale. Check that ") +
            FromUtf8(m_firstCandidatePath.data(), m_firstCandidatePath.size()) + orvex_wstring(" exists.");
        return false;
    }

    XmlMessageParseState state;
    state.key = key;
    state.componentId = componentId;
    {
        ParserHolder parser;
        state.parser = parser.Get();
        XML_SetUserData(parser.Get(), &state);
        XML_SetElementHandler(parser.Get(), OnStartElement, OnEndElement);
        XML_SetCharacterDataHandler(parser.Get(), OnCharacterData);
        std::rewind(m_file);
        std::vector<char> block(kBlockSize);
        for (;;) {
            const size_t count = std::fread(block.data(), 1, kBlockSize, m_file);
            const bool final = count < kBlockSize;
            if (XML_Parse(parser.Get(), block.data(), static_cast<int>(count), final) == XML_STATUS_ERROR) {
                if (state.failure) {
                    break;
                }
                const std::string directory = GetMessagesDirectory() + m_componentFileName;
                state.text = orvex_wstring(u"[DSI] Parsing error occurred at line ") +
                             orvex_wstring(std::to_string(XML_GetCurrentLineNumber(parser.Get()))) +
                             orvex_wstring(" of file '") + FromUtf8(directory.data(), directory.size()) +
                             orvex_wstring("' while looking for message with ID '") + key +
                             orvex_wstring("': ") +
                             orvex_wstring(XML_ErrorString(XML_GetErrorCode(parser.Get())));
                break;
            }
            if (final || state.done) {
                break;
            }
        }
    }
    if (state.failure) {
        std::rethrow_exception(state.failure);
    }
    if (state.found) {
        message = state.text;
        nativeErrorCode = state.nativeErrorCode;
    } else {
        message = orvex_wstring(u"[DSI]: Error message not found: ") + key;
        nativeErrorCode = -1;
    }
    return true;
}

}  // namespace Orvex::DSI
