#include "Support/EncodingType.h"

#include <cstddef>
#include <cstring>
#include <map>

#include <unicode/ucnv.h>

#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"

namespace Orvex::Support {

namespace {

// Indexed by EncodingType; these are the names ICU is asked to open.
constexpr const char* kEncodingNames[] = {
    "UTF-8",
    "UTF-16LE",
    "UTF-16BE",
    "UTF-32LE",
    "UTF-32BE",
    "latin1",
    "cp1252",
    "US-ASCII",
    "ISO-8859-2",
    "ISO-8859-3",
    "ISO-8859-4",
    "ISO-8859-5",
    "ISO-8859-6",
    "ISO-8859-7",
    "ISO-8859-8",
    "ISO-8859-9",
    "ISO-8859-10",
    "JIS_Encoding",
    "SHIFT-JIS",
    "EUC-JP",
    // ICU does not know "ISO-646-IRV"; this is its name for the same repertoire (the name map still
    // accepts the other spelling).
    "ISO_646.irv:1991",
    "KS-C-5601",
    "ISO-2022-KR",
    "EUC-KR",
    "ISO-2022-JP",
    "ISO-2022-JP-2",
    "GB-2312",
    "ISO-2022-CN",
    "ISO-2022-CN-EXT",
    "ISO-8859-13",
    "ISO-8859-14",
    "ISO-8859-15",
    "GBK",
    "HP-ROMAN8",
    "CP850",
    "IBM852",
    "IBM437",
    "Windows-31J",
    "GB2312",
    "BIG5",
    "macintosh",
    "IBM037",
    "IBM273",
    "IBM277",
    "IBM278",
    "IBM280",
    "IBM284",
    "IBM285",
    "IBM290",
    "IBM297",
    "IBM420",
    "IBM424",
    "IBM500",
    "IBM851",
    "IBM855",
    "IBM857",
    "IBM860",
    "IBM861",
    "IBM863",
    "IBM864",
    "IBM865",
    "IBM869",
    "IBM870",
    "IBM871",
    "IBM918",
    "IBM1026",
    "KOI8-R",
    "HZ-GB-2312",
    "IBM866",
    "IBM775",
    "IBM00858",
    "IBM01140",
    "IBM01141",
    "IBM01142",
    "IBM01143",
    "IBM01144",
    "IBM01145",
    "IBM01146",
    "IBM01147",
    "IBM01148",
    "IBM01149",
    "IBM1047",
    "windows-1250",
    "windows-1251",
    "windows-1253",
    "windows-1254",
    "windows-1255",
    "windows-1256",
    "windows-1257",
    "windows-1258",
    "TIS-620",
    "windows-949",
    "windows-936",
    "windows-950",
};
static_assert(sizeof(kEncodingNames) / sizeof(kEncodingNames[0]) == ENC_COUNT);

struct ExtraName {
    const char* name;
    EncodingType encoding;
};
constexpr ExtraName kExtraNames[] = {
    {"WINDOWS-949-2000", ENC_WINDOWS_949},
    {"ISO-646-IRV", ENC_ISO_646_IRV},
};

std::string AsciiUpper(const std::string& text) {
    std::string result = text;
    ToUpperAsciiInPlace(result);
    return result;
}

const std::map<std::string, EncodingType>& NameMap() {
    // Built once, thread-safely, on first use; never changed afterwards.
    static const std::map<std::string, EncodingType> map = [] {
        std::map<std::string, EncodingType> names;
        for (EncodingType e = 0; e < ENC_COUNT; ++e) {
            names.emplace(AsciiUpper(kEncodingNames[e]), e);
        }
        for (const ExtraName& extra : kExtraNames) {
            names.emplace(AsciiUpper(extra.name), extra.encoding);
        }
        return names;
    }();
    return map;
}

EncodingType LookUp(const std::string& name) {
    const auto& map = NameMap();
    auto it = map.find(AsciiUpper(name));
    return it == map.end() ? ENC_DETECT : it->second;
}

[[noreturn]] void ThrowNotRecognised() {
    throw ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, orvex_wstring("EncodingNotRecog"));
}

}  // namespace

const char* GetEncodingName(EncodingType encoding) {
    if (encoding < 0 || encoding > ENC_LAST) {
        return nullptr;
    }
    return kEncodingNames[encoding];
}

void RegisterEncodingNames() {
    NameMap();
}

EncodingType GetEncodingFromName(const std::string& name) {
    EncodingType found = LookUp(name);
    if (found != ENC_DETECT) {
        return found;
    }
    UErrorCode status = U_ZERO_ERROR;
    uint16_t count = ucnv_countAliases(name.c_str(), &status);
    for (uint16_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const char* alias = ucnv_getAlias(name.c_str(), i, &status);
        if (U_SUCCESS(status) && alias != nullptr) {
            found = LookUp(alias);
            if (found != ENC_DETECT) {
                return found;
            }
        }
    }
    ThrowNotRecognised();
}

EncodingType GetSystemDefaultEncoding() {
    const char* name = ucnv_getDefaultName();
    return GetEncodingFromName(name != nullptr ? name : "");
}

int64_t GetEncodedByteLength(const void* text, EncodingType encoding) {
    if (text == nullptr) {
        return 0;
    }
    const auto* bytes = static_cast<const unsigned char*>(text);
    int64_t width = 1;
    if (encoding == ENC_UTF16_LE || encoding == ENC_UTF16_BE) {
        width = 2;
    } else if (encoding == ENC_UTF32_LE || encoding == ENC_UTF32_BE) {
        width = 4;
    }
    int64_t length = 0;
    for (;;) {
        bool allZero = true;
        for (int64_t i = 0; i < width; ++i) {
            if (bytes[length + i] != 0) {
                allZero = false;
                break;
            }
        }
        if (allZero) {
            return length;
        }
        length += width;
    }
}

void CheckEncodingType(EncodingType encoding) {
    if (encoding < 0 || encoding > ENC_LAST) {
        ThrowNotRecognised();
    }
}

}  // namespace Orvex::Support
