// Checks of an engine error's message key and parameters, whatever class carries them.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// Runs action and checks that it throws E with the key and, when given, the parameters.
template <class E, class Action>
void ExpectError(Action action, const std::string& key, const std::vector<std::string>& params = {}) {
    try {
        action();
        ADD_FAILURE() << "expected " << key;
    } catch (const E& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), key);
        if (!params.empty()) {
            std::vector<std::string> got;
            for (const Support::orvex_wstring& p : e.GetMessageParams()) {
                got.push_back(Utf8(p));
            }
            EXPECT_EQ(got, params);
        }
    }
}

// The message key of the error the action throws, or "no error", for tables of refusals.
template <class Action>
std::string ErrorKeyOf(Action action) {
    try {
        action();
    } catch (const Support::ErrorException& e) {
        return Utf8(e.GetMessageKeyOrText());
    }
    return "no error";
}

}  // namespace Orvex::SQLEngine::Testing
