// Checks of the message key and parameters that an ErrorException carries.
#pragma once

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"

namespace Orvex::Support {

inline std::string Narrow(const orvex_wstring& in_text) {
    return in_text.GetAsEncodedString(ENC_UTF8);
}

// The first parameters must be in_params; further ones are not checked.
inline void ExpectErrorPrefix(const ErrorException& in_error, const char* in_key,
                              std::initializer_list<std::string> in_params) {
    EXPECT_EQ(Narrow(in_error.GetMessageKeyOrText()), in_key);
    const auto& params = in_error.GetMessageParams();
    ASSERT_GE(params.size(), in_params.size());
    size_t i = 0;
    for (const std::string& expected : in_params) {
        EXPECT_EQ(Narrow(params[i]), expected) << "parameter " << i;
        ++i;
    }
}

inline void ExpectError(const ErrorException& in_error, const char* in_key,
                        std::initializer_list<std::string> in_params) {
    ExpectErrorPrefix(in_error, in_key, in_params);
    EXPECT_EQ(in_error.GetMessageParams().size(), in_params.size());
}

// in_action must throw exactly an exception of kind E (or a kind derived from it) with the key and
// parameters given.
template <class E, class Action>
void ExpectThrows(Action&& in_action, const char* in_key, std::initializer_list<std::string> in_params) {
    try {
        in_action();
        ADD_FAILURE() << "expected " << in_key;
    } catch (const E& e) {
        ExpectError(e, in_key, in_params);
    }
}

}  // namespace Orvex::Support
