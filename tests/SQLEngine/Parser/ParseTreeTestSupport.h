// Helpers shared by the parse-tree tests: text in UTF-8 for readable comparisons, and checks of the
// engine's two refusals.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "Support/EncodingType.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine::Testing {

inline std::string Utf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

// Runs action and checks that it throws the refusal with the key; for "InvalidOperation" the first
// parameter is the operation's name.
template <class Action>
void ExpectRefusal(Action action, const char* key, const char* operation = nullptr) {
    try {
        action();
        ADD_FAILURE() << "expected " << key;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), key);
        EXPECT_EQ(e.GetDiagState(), Support::DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetSourceComponentId(), Support::SUPPORT_COMPONENT_ID);
        const auto& params = e.GetMessageParams();
        if (operation != nullptr) {
            ASSERT_EQ(params.size(), 3u);
            EXPECT_EQ(Utf8(params[0]), operation);
        } else {
            EXPECT_EQ(params.size(), 2u);
        }
    }
}

template <class Action>
void ExpectInvalidOperation(Action action, const char* operation) {
    ExpectRefusal(action, "InvalidOperation", operation);
}

template <class Action>
void ExpectInvalidArgument(Action action) {
    ExpectRefusal(action, "InvalidArgument");
}

}  // namespace Orvex::SQLEngine::Testing
