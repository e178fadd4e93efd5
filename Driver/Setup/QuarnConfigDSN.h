// QuarnConfigDSN: the installer's entry into the setup: it adds, configures or removes a data source of
// this driver, through the configuration dialog when the caller gives a window, else from the attribute
// list alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::Quarn {

// The installer's texts of one request, in UTF-8: the driver description, and the attribute list (pairs
// "key=value" each ended by a NUL, up to but not including the empty pair that ends it). A text that
// cannot be read throws QuarnSetupException INVALID_KEYWORD_VALUE.
using QuarnConfigDSNTexts = std::function<void(std::string& driverDescription, std::string& attributes)>;

// What the attribute reader may read of a list at most before its ending empty pair: past it the list
// is taken as unterminated rather than read further.
constexpr std::size_t QUARN_ATTRIBUTE_LIST_LIMIT = 65536;

// Runs one request (1 add, 2 configure, 3 remove; 4 to 6 as those, in the installer's configuration
// mode). Without a parent window the attributes play the user: they fill the dialog, which an unattended
// host confirms. Every failure is posted to the installer's error list and answers false.
bool QuarnConfigDSN(void* parent, uint16_t request, const QuarnConfigDSNTexts& readTexts);

// The readers of the two entry points' texts.
void QuarnReadNarrowTexts(const char* driverDescription, const char* attributes, std::string& driverOut,
                          std::string& attributesOut);
void QuarnReadWideTexts(const char16_t* driverDescription, const char16_t* attributes, std::string& driverOut,
                        std::string& attributesOut);

}  // namespace Orvex::Quarn
