// Checks of the engine's numbered SQL errors: the id (through its message key) and the parameters in
// the order the throw site gives them.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// Runs action and checks that it raises the SQL error id; with params given, also its parameters.
template <class Action>
void ExpectSqlError(Action action, SESqlErrorId id, const std::vector<std::string>* params = nullptr) {
    try {
        action();
        ADD_FAILURE() << "expected " << SESqlError::GetMessageKeyOf(id);
    } catch (const SESqlErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), SESqlError::GetMessageKeyOf(id));
        if (params != nullptr) {
            std::vector<std::string> got;
            for (const Support::orvex_wstring& p : e.GetMessageParams()) {
                got.push_back(Utf8(p));
            }
            EXPECT_EQ(got, *params);
        }
    }
}

template <class Action>
void ExpectSqlError(Action action, SESqlErrorId id, const std::vector<std::string>& params) {
    ExpectSqlError(action, id, &params);
}

}  // namespace Orvex::SQLEngine::Testing
