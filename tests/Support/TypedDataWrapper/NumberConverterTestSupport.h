// Test helper: runs a NumberConverter call and describes its outcome as one comparable string.
#pragma once

#include <sstream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "tests/Support/TypedDataWrapper/ErrorExpectations.h"

namespace Orvex::Support::Testing {

// "=value" on success, "Key('parameter')" or "Key()" on a failure. The key alone tells the failures
// apart, but each must also come as the kind of exception its key belongs to.
template <class Call>
std::string OutcomeOf(Call&& call) {
    try {
        const auto value = call();
        std::ostringstream out;
        if constexpr (sizeof(value) == 1 && std::is_integral_v<std::decay_t<decltype(value)>>) {
            out << '=' << int(value);
        } else {
            out << '=' << value;
        }
        return out.str();
    } catch (const NumberConversionException& e) {
        const std::string key = Narrow(e.GetMessageKeyOrText());
        const bool invalidData = key == "StrToNumConvFailed" || key == "NumToStrConvFailed";
        if (invalidData) {
            EXPECT_NE(dynamic_cast<const NumberConversionInvalidDataException*>(&e), nullptr) << key;
        } else {
            EXPECT_NE(dynamic_cast<const NumberConversionOutOfRangeException*>(&e), nullptr) << key;
        }
        std::string outcome = key + "(";
        for (const orvex_wstring& parameter : e.GetMessageParams()) {
            outcome += "'" + Narrow(parameter) + "'";
        }
        return outcome + ")";
    }
}

}  // namespace Orvex::Support::Testing
