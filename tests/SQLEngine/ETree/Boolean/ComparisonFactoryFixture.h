// Builds comparison nodes through the comparison factory with the engine's own functor and collator
// factories, over scripted operands, and reads their answers for all six operators.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSICollation.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"

namespace Orvex::SQLEngine::Testing {

inline Support::AutoPtr<Support::SqlTypeMetadata> ComparisonType(int16_t sqlType, bool isUnsigned = false,
                                                                 Support::EncodingType encoding = -2) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
    if (encoding != -2) {
        type->SetEncoding(encoding);
    }
    return type;
}

// A data engine whose comparison is its own for every type and operator, even binary ones; its
// comparison always answers unknown. It records the operator codes it was asked for.
class RecordingEngineFunctors : public DSIExtFunctorFactory {
public:
    Support::AutoPtr<DSIExtBinaryFunctor> CreateComparisonFunctor(int32_t operatorCode,
                                                                  const Support::SqlTypeMetadata&,
                                                                  const DSI::DSICollation*,
                                                                  ICollatorFactory*) override {
        m_codes.push_back(operatorCode);
        return Support::AutoPtr<DSIExtBinaryFunctor>(new Comparison);
    }
    std::vector<int32_t> m_codes;

private:
    class Comparison : public DSIExtBinaryFunctor {
    public:
        ETBoolean Evaluate() override { return ET_UNKNOWN; }
    };
};

class ComparisonFactoryFixture : public testing::Test {
protected:
    Support::AutoPtr<ETComparison> Make(int32_t operatorCode, Support::SqlTypeMetadata* type,
                                        ScriptedCell left, ScriptedCell right, bool nullAsEmpty = false) {
        m_left = Support::SharedPtr<ScriptedValue>(new ScriptedValue(std::move(left)));
        m_right = Support::SharedPtr<ScriptedValue>(new ScriptedValue(std::move(right)));
        return ETComparisonFactory::MakeNewComparison(operatorCode, type, &m_collation, m_left, m_right,
                                                      &m_functors, &m_collators, nullAsEmpty);
    }

    // One letter per operator code 0 to 5 (EQ NE GT GE LT LE): T true, F false, U unknown.
    std::string Answers(Support::SqlTypeMetadata* type, const ScriptedCell& left, const ScriptedCell& right,
                        bool nullAsEmpty = false) {
        std::string answers;
        for (int32_t code = 0; code < 6; ++code) {
            Support::AutoPtr<ETComparison> node = Make(code, type, left, right, nullAsEmpty);
            EXPECT_EQ(node->GetOperatorCode(), code);
            answers += "TFU"[node->Evaluate()];
        }
        return answers;
    }

    DSI::DSICollation m_collation;
    DSIExtFunctorFactory m_functors;
    DSIExtCollatorFactory m_collators;
    Support::SharedPtr<ScriptedValue> m_left;
    Support::SharedPtr<ScriptedValue> m_right;
};

}  // namespace Orvex::SQLEngine::Testing
