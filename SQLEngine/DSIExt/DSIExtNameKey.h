// DSIExtNameKey: the form in which names that compare equal, with or without case, are the same text.
#pragma once

#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtNameKey {
public:
    DSIExtNameKey() = delete;

    // The name itself when case counts, else its default case folding: two names give one key exactly
    // when IsEqual with that case rule says they are equal. NULL gives the empty key. Keys are made
    // once and compared often, where each comparison without case would fold both names again.
    static std::u16string Make(const Support::orvex_wstring& name, bool caseSensitive);
};

}  // namespace Orvex::SQLEngine
