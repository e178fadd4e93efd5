// CALL from SQL text: arguments, the return-value marker, default-value parameters and unknown names.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtParameterDescription.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::BuilderCase;
using Testing::BuilderEngine;

constexpr int16_t kCallInput = 1;
constexpr int16_t kCallReturnValue = 5;

// A procedure of catalog "db" with parameters of the given kinds (no list when absent).
class CallTestProcedure : public DSIExtProcedure {
public:
    CallTestProcedure(const char16_t* schema, const char16_t* name, std::optional<std::vector<int16_t>> kinds)
        : DSIExtProcedure(u"db", schema, name) {
        m_results.AddResult(AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(-1)));
        if (kinds) {
            m_params.emplace();
            uint16_t index = 0;
            for (int16_t kind : *kinds) {
                AutoPtr<DSIExtParameterDescription> description(new DSIExtParameterDescription());
                description->m_kind = kind;
                description->m_parameterIndex = index++;
                description->m_type = Testing::MakeType(DSI::Testing::kInteger, 0);
                description->m_hasDefaultValue = kind == kCallInput;
                m_params->push_back(std::move(description));
            }
        }
    }
    void Execute(const std::vector<DSIExtParameterValue*>&) override {}
    const std::vector<AutoPtr<DSIExtParameterDescription>>* GetParameters() override {
        return m_params ? &*m_params : nullptr;
    }

protected:
    DSI::IResults* CreateResults() override { return &m_results; }

private:
    std::optional<std::vector<AutoPtr<DSIExtParameterDescription>>> m_params;
    DSI::DSIResults m_results;
};

class ProcedureBuilder : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"}});
        Add(u"", u"p", std::vector<int16_t>{kCallReturnValue, kCallInput, kCallInput});
        Add(u"", u"onlyret", std::vector<int16_t>{kCallReturnValue});
        Add(u"", u"nolist", std::nullopt);
    }
    void Add(const char16_t* schema, const char16_t* name, std::optional<std::vector<int16_t>> kinds) {
        m_engine.Engine().AddProcedure(
            Support::SharedPtr<DSIExtProcedure>(new CallTestProcedure(schema, name, std::move(kinds))));
    }

    BuilderEngine m_engine;
};

TEST_F(ProcedureBuilder, Calls) {
    const BuilderCase cases[] = {
        {"{CALL p(1, 2)}",
         "AEProcedureCall(AEProcedure: (AEValueList(AELiteral: 1; Unsigned Integer Literal, AELiteral: 2; "
         "Unsigned Integer Literal)))"},
        {"{? = CALL p(1, 2)}",
         "AEProcedureCall(AEProcedure: (AEValueList(AEParameter, AELiteral: 1; Unsigned Integer Literal, "
         "AELiteral: 2; Unsigned Integer Literal)))"},
        {"{CALL p()}", "AEProcedureCall(AEProcedure: (AEValueList(AEParameter, AEParameter)))"},
        {"{CALL onlyret()}", "AEProcedureCall(AEProcedure: (AEValueList))"},
        {"{CALL nolist()}", "AEProcedureCall(AEProcedure: (AEValueList))"},
        {"{CALL p}", "InvalidNumberProcedureParameters | p | 2 | 0"},
        {"{CALL nosuch(1)}", "StoredProcedureNotFound | nosuch"},
        {"{CALL c.s.nosuch(1)}", "StoredProcedureNotFound | c.s.nosuch"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

TEST_F(ProcedureBuilder, EmptyArgumentListRegistersDefaultParameters) {
    m_engine.Prepare("{CALL p()}");
    std::vector<uint16_t> numbers;
    for (AEParameter* parameter : m_engine.Context()->GetAllParameters()) {
        EXPECT_TRUE(parameter->UseDefaultValue());
        numbers.push_back(parameter->GetParameterIndex());
    }
    EXPECT_EQ(numbers, (std::vector<uint16_t>{2, 3}));
}

TEST_F(ProcedureBuilder, ReadOnlySourceRefusesCalls) {
    m_engine.Test().Set(16, Support::AttributeData::MakeNewUInt32(1));
    EXPECT_EQ(m_engine.Build("{CALL p(1, 2)}"), "InvalidOpDriverReadOnly | CALL");
}

}  // namespace
}  // namespace Orvex::SQLEngine
