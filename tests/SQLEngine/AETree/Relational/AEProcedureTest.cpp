#include <sqlext.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;

struct Param {
    int16_t kind;
    uint16_t index;
    int16_t sqlType = SQL_INTEGER;
    bool hasDefault = false;
};

// A procedure with the given descriptions (none when absent) and, unless told otherwise, the default
// single row-count result.
class TestProcedure : public DSIExtProcedure {
public:
    TestProcedure(const std::vector<Param>* params, size_t results) : DSIExtProcedure(u"", u"", u"p") {
        if (params != nullptr) {
            m_params.emplace();
            for (const Param& p : *params) {
                AutoPtr<DSIExtParameterDescription> description(new DSIExtParameterDescription());
                description->m_kind = p.kind;
                description->m_parameterIndex = p.index;
                description->m_type = MakeType(p.sqlType, p.sqlType == SQL_VARCHAR ? 20 : 0);
                description->m_hasDefaultValue = p.hasDefault;
                description->m_isUnnamed = false;
                description->m_name = u"arg";
                m_params->push_back(std::move(description));
            }
        }
        if (results != 1) {
            m_results.reset(new DSI::DSIResults());
            for (size_t i = 0; i < results; ++i) {
                m_results->AddResult(AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(-1)));
            }
        }
    }
    void Execute(const std::vector<DSIExtParameterValue*>&) override {}
    const std::vector<AutoPtr<DSIExtParameterDescription>>* GetParameters() override {
        return m_params ? &*m_params : nullptr;
    }

protected:
    DSI::IResults* CreateResults() override { return m_results.get(); }

private:
    std::optional<std::vector<AutoPtr<DSIExtParameterDescription>>> m_params;
    AutoPtr<DSI::DSIResults> m_results;
};

class AEProcedureTest : public ::testing::Test {
public:
    SharedPtr<DSIExtProcedure> Procedure(const std::vector<Param>* params, size_t results = 1) {
        return SharedPtr<DSIExtProcedure>(new TestProcedure(params, results));
    }
    SharedPtr<AEValueExpr> Parameter(uint16_t number, bool useDefault = false) {
        return SharedPtr<AEValueExpr>(new AEParameter(number, useDefault, m_context.get()));
    }
    static AutoPtr<AEValueList> Args(std::vector<SharedPtr<AEValueExpr>> values) {
        AutoPtr<AEValueList> list(new AEValueList());
        for (SharedPtr<AEValueExpr>& value : values) {
            list->AddNode(std::move(value));
        }
        return list;
    }

    TestContext m_context = MakeContext();
};

TEST_F(AEProcedureTest, ArgumentsMatchTheDescriptions) {
    const std::vector<Param> inputs = {{SQL_PARAM_INPUT, 0, SQL_INTEGER}, {SQL_PARAM_INPUT, 1, SQL_VARCHAR}};
    AEProcedure node(Procedure(&inputs), Args({IntLiteral(u"1"), TextLiteral(u"a")}), false);
    ASSERT_EQ(node.GetExpectedArgMetadata().size(), 2u);
    EXPECT_EQ(node.GetExpectedArgMetadata()[1]->GetSqlType(), SQL_VARCHAR);
    EXPECT_EQ(node.GetExpectedArgMetadata()[1]->GetLength(), 20u);
    EXPECT_EQ(node.GetNumChildren(), 1u);
    EXPECT_TRUE(node.HasArguments());
    // The default result is a row count: no columns to describe.
    ExpectEngineError([&] { node.GetColumnCount(); }, "InvalidAET");

    // The return value comes first and is skipped without a placeholder: description 1 is argument 0.
    const std::vector<Param> withReturn = {{SQL_RETURN_VALUE, 0}, {SQL_PARAM_INPUT, 1}};
    AEProcedure call(Procedure(&withReturn), Args({Parameter(1)}), false);
    AEProcedure marked(Procedure(&withReturn),
                       Args({Parameter(AEParameter::kReturnValueNumber, true), Parameter(1)}), true);
    EXPECT_TRUE(marked.HasReturnValueMarker());

    // Without descriptions a placeholder alone passes, a real argument does not.
    AEProcedure placeholder(Procedure(nullptr), Args({Parameter(AEParameter::kReturnValueNumber, true)}),
                            true);
    EXPECT_TRUE(placeholder.GetExpectedArgMetadata().empty());
    ExpectSqlError([&] { AEProcedure(Procedure(nullptr), Args({IntLiteral(u"1")}), false); },
                   SESqlErrorId::InvalidNumberProcedureParameters, {"p", "0", "1"});
}

TEST_F(AEProcedureTest, BadDescriptionsAndArgumentsAreRefused) {
    struct Case {
        const char* name;
        std::vector<Param> params;
        std::function<AutoPtr<AEValueList>(AEProcedureTest&)> args;
        SESqlErrorId error;
        std::vector<std::string> errorParams;
        size_t results = 1;
    };
    auto one = [](AEProcedureTest&) { return Args({IntLiteral(u"1")}); };
    auto two = [](AEProcedureTest&) { return Args({IntLiteral(u"1"), IntLiteral(u"2")}); };
    const Case cases[] = {
        {"DuplicateIndex",
         {{SQL_PARAM_INPUT, 0}, {SQL_PARAM_INPUT, 0}},
         two,
         SESqlErrorId::DuplicateParameterIndex,
         {"0"}},
        {"IndexPastTheCount", {{SQL_PARAM_INPUT, 1}}, one, SESqlErrorId::InvalidParameterIndex, {"1"}},
        {"ReturnValueNotFirst",
         {{SQL_PARAM_INPUT, 0}, {SQL_RETURN_VALUE, 2}, {SQL_PARAM_INPUT, 1}},
         two,
         SESqlErrorId::InvalidReturnValueIndex,
         {}},
        {"OutputWithDefault",
         {{SQL_PARAM_OUTPUT, 0, SQL_INTEGER, true}},
         one,
         SESqlErrorId::InvalidDefaultParam,
         {"0"}},
        {"LiteralForAnOutput", {{SQL_PARAM_OUTPUT, 0}}, one, SESqlErrorId::InvalidOutputParameter, {"0"}},
        {"DefaultWithoutOne",
         {{SQL_PARAM_INPUT, 0}},
         [](AEProcedureTest& f) { return Args({f.Parameter(1, true)}); },
         SESqlErrorId::DefaultSpecForNonDefaultParam,
         {"1"}},
        {"TwoResults", {{SQL_PARAM_INPUT, 0}}, one, SESqlErrorId::InvalidNumberStoredProcedureResults, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSqlError([&] { AEProcedure(Procedure(&c.params, c.results), c.args(*this), false); }, c.error,
                       c.errorParams);
    }
}

TEST_F(AEProcedureTest, ArgumentListIsReplacedOnlyWhileEmpty) {
    AEProcedure node(Procedure(nullptr), AutoPtr<AEValueList>(new AEValueList()), false);
    EXPECT_EQ(node.GetNumChildren(), 1u);
    EXPECT_FALSE(node.HasArguments());
    node.SetArguments(Args({}));
    AutoPtr<AEValueList> taken = node.TakeArguments();
    EXPECT_EQ(node.GetNumChildren(), 0u);
    ExpectInvalidOperation([&] { node.GetArguments(); }, "GetArguments");
    ExpectInvalidOperation([&] { node.GetChild(0); }, "GetChild");
    ExpectInvalidArgument([&] { node.GetChild(1); });
    node.SetArguments(Args({IntLiteral(u"1")}));
    ExpectInvalidOperation([&] { node.SetArguments(Args({IntLiteral(u"2")})); }, "SetArguments");
    ExpectInvalidArgument([&] { node.SetArguments(nullptr); });
    EXPECT_EQ(node.GetArguments()->GetNumChildren(), 1u);
}

TEST_F(AEProcedureTest, CallStatementClonesItsProcedure) {
    const std::vector<Param> inputs = {{SQL_PARAM_INPUT, 0}};
    AEProcedureCall call(
        AutoPtr<AEProcedure>(new AEProcedure(Procedure(&inputs), Args({IntLiteral(u"1")}), false)));
    EXPECT_EQ(call.GetNodeType(), AE_NT_PROCEDURE_CALL);
    EXPECT_EQ(call.GetOperand()->GetParent(), &call);
    ExpectInvalidArgument([&] { call.GetChild(1); });
    ExpectInvalidOperation([&] { call.GetAsProcedure(); }, "GetAsProcedure");
    ExpectInvalidArgument([] { AEProcedureCall(AutoPtr<AEProcedure>()); });

    AutoPtr<AEProcedureCall> copy(call.Clone());
    EXPECT_NE(copy->GetOperand(), call.GetOperand());
    EXPECT_EQ(copy->GetOperand()->GetParent(), copy.get());
    EXPECT_EQ(copy->GetOperand()->GetProcedure(), call.GetOperand()->GetProcedure());
    EXPECT_EQ(copy->GetOperand()->GetExpectedArgMetadata().size(), 1u);
    EXPECT_TRUE(copy->IsEqual(&call));

    // A call written without an argument list is cloned as well, or it could never run.
    AEProcedureCall bare(AutoPtr<AEProcedure>(new AEProcedure(Procedure(nullptr), nullptr, false)));
    AutoPtr<AEProcedureCall> bareCopy(bare.Clone());
    EXPECT_EQ(bareCopy->GetOperand()->GetNumChildren(), 0u);
}

TEST_F(AEProcedureTest, ParameterArgumentsTakeTheDescribedType) {
    const std::vector<Param> params = {{SQL_RETURN_VALUE, 0, SQL_BIGINT},
                                       {SQL_PARAM_INPUT_OUTPUT, 1, SQL_VARCHAR}};
    SharedPtr<AEValueExpr> returned = Parameter(AEParameter::kReturnValueNumber, true);
    SharedPtr<AEValueExpr> argument = Parameter(1);
    AEProcedure node(Procedure(&params), Args({returned, argument}), true);
    EXPECT_EQ(returned->GetMetadata()->GetSqlType(), SQL_BIGINT);
    EXPECT_EQ(returned->GetAsParameter()->GetInputOutputType(), SQL_RETURN_VALUE);
    EXPECT_EQ(argument->GetMetadata()->GetSqlType(), SQL_VARCHAR);
    EXPECT_EQ(argument->GetMetadata()->GetLength(), 20u);
    EXPECT_EQ(argument->GetAsParameter()->GetInputOutputType(), SQL_PARAM_INPUT_OUTPUT);
    Support::orvex_wstring name;
    argument->GetName(name);
    EXPECT_EQ(Utf8(name), "arg");

    // A placeholder the procedure does not describe is an INTEGER output.
    SharedPtr<AEValueExpr> undescribed = Parameter(AEParameter::kReturnValueNumber, true);
    const std::vector<Param> input = {{SQL_PARAM_INPUT, 0}};
    AEProcedure plain(Procedure(&input), Args({undescribed, IntLiteral(u"1")}), true);
    EXPECT_EQ(undescribed->GetMetadata()->GetSqlType(), SQL_INTEGER);
    EXPECT_EQ(undescribed->GetAsParameter()->GetInputOutputType(), SQL_PARAM_OUTPUT);
}

}  // namespace
}  // namespace Orvex::SQLEngine
