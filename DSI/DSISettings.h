// DSISettings: the driver-wide settings as this layer reads them: a reader that is not set up, or a
// store that cannot be read, gives the empty text, and a locale is accepted only as a locale tag.
#pragma once

#include <string>

namespace Orvex::Support {
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::DSI {

// The setting's text from one of OrvexSettingReader's getters; empty when the reader fails.
std::string ReadDSISetting(std::string (*getter)());

// Letters, digits, '-' and '_' in the shape of a locale tag ("en-US", "zh_Hans_CN"): two to eight
// letters, then at most four fields of one to eight letters or digits, each after '-' or '_'. The
// locale becomes part of a message-file path, so nothing else (no '/', no "..") is ever accepted.
bool IsLocaleTag(const std::string& locale);

// The locale when it is a locale tag, else the DriverLocale setting when that is one, else "en-US".
std::string ValidLocaleOrDefault(const std::string& locale);

// The LogPath directory with its trailing "/", or the default log directory when the settings cannot
// be read or the LogPath folder does not exist (said once on standard error, naming the folder);
// decoded from UTF-8, the encoding of file names here.
Support::orvex_wstring GetLogDirectorySetting();

// The DriverLocale setting when it is a locale tag, else "en-US".
std::string GetDriverLocaleSetting();

}  // namespace Orvex::DSI
