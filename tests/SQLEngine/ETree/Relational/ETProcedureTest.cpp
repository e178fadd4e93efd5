// The procedure node: which argument each of the procedure's parameters receives, and the procedure's
// results served as the node's rows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "SQLEngine/DSIExt/DSIExtParameterDescription.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::ThrownKey;

// Parameters of the given kinds (1 input, 5 return value); each Execute records what every parameter
// received: "D" for a default request, "NULL", or the integer. Its results are row counts.
class RecordingProcedure : public DSIExtProcedure {
public:
    RecordingProcedure(std::vector<int16_t> kinds, std::vector<int64_t> counts)
        : DSIExtProcedure(u"db", u"", u"p") {
        for (int64_t count : counts) {
            m_results.AddResult(AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(count)));
        }
        for (int16_t kind : kinds) {
            AutoPtr<DSIExtParameterDescription> description(new DSIExtParameterDescription());
            description->m_kind = kind;
            description->m_type = Testing::MakeType(DSI::Testing::kInteger, 0);
            m_params.push_back(std::move(description));
        }
    }
    void Execute(const std::vector<DSIExtParameterValue*>& values) override {
        std::string received;
        for (DSIExtParameterValue* value : values) {
            received += received.empty() ? "" : ",";
            received += value->IsDefault() ? "D"
                        : value->IsNull()  ? "NULL"
                                           : std::to_string(value->GetSInteger());
        }
        m_calls.push_back(received);
    }
    const std::vector<AutoPtr<DSIExtParameterDescription>>* GetParameters() override { return &m_params; }

    std::vector<std::string> m_calls;

protected:
    DSI::IResults* CreateResults() override { return &m_results; }

private:
    std::vector<AutoPtr<DSIExtParameterDescription>> m_params;
    DSI::DSIResults m_results;
};

// An argument: an integer, or, for nullopt-like markers, a NULL output parameter or a default request.
struct ProcedureArgument {
    enum Kind { Value, Output, Default } kind;
    int32_t value = 0;
};

struct ProcedureFixture {
    ProcedureFixture(std::vector<int16_t> kinds, std::vector<int64_t> counts,
                     std::vector<ProcedureArgument> args, bool marker)
        : procedure(std::move(kinds), std::move(counts)),
          outputType(Testing::MakeType(DSI::Testing::kInteger, 0)),
          output(Support::SqlDataFactory::GetInstance().CreateNewSqlData(outputType.get())) {
        for (size_t i = 0; i < procedure.GetParameters()->size(); ++i) {
            types.push_back(Testing::MakeType(DSI::Testing::kInteger, 0));
        }
        AutoPtr<ETValueList> list(new ETValueList());
        for (const ProcedureArgument& arg : args) {
            const bool isValue = arg.kind == ProcedureArgument::Value;
            list->AddNode(SharedPtr<ETValueExpr>(new ETParameter(
                isValue ? &arg.value : nullptr, isValue ? 4 : 0, arg.kind == ProcedureArgument::Default,
                arg.kind == ProcedureArgument::Output ? output.get() : nullptr)));
        }
        node.reset(new ETProcedure(&procedure, &types, std::move(list), marker));
    }

    RecordingProcedure procedure;
    AutoPtr<Support::SqlTypeMetadata> outputType;
    AutoPtr<Support::SqlData> output;
    ETProcedure::ArgumentTypes types;
    AutoPtr<ETProcedure> node;
};

TEST(ETProcedure, ParametersReceiveTheirArgumentsByTheCallsForm) {
    using A = ProcedureArgument;
    struct Case {
        const char* name;
        std::vector<int16_t> kinds;
        bool marker;
        std::vector<ProcedureArgument> args;
        const char* received;
        bool outputMadeNull;
    };
    const Case cases[] = {
        {"a return value without ? = takes none",
         {5, 1, 1},
         false,
         {{A::Value, 10}, {A::Value, 20}},
         "D,10,20",
         false},
        {"no return value", {1, 1}, false, {{A::Value, 10}, {A::Value, 20}}, "10,20", false},
        {"? = binds the return value",
         {5, 1, 1},
         true,
         {{A::Output}, {A::Value, 10}, {A::Value, 20}},
         "NULL,10,20",
         false},
        {"? = without a return value is left out and made NULL",
         {1, 1, 1},
         true,
         {{A::Output}, {A::Value, 10}, {A::Value, 20}},
         "10,20",
         true},
        {"a default argument is passed as a request",
         {1, 1},
         false,
         {{A::Default}, {A::Value, 20}},
         "D,20",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcedureFixture fixture(c.kinds, {3}, c.args, c.marker);
        fixture.output->SetNull(false);
        fixture.node->Open(0);
        EXPECT_EQ(fixture.procedure.m_calls, std::vector<std::string>{c.received});
        EXPECT_EQ(fixture.output->IsNull(), c.outputMadeNull);
    }
}

TEST(ETProcedure, ServesTheProceduresResults) {
    using A = ProcedureArgument;
    ProcedureFixture fixture({1}, {5, 9}, {{A::Value, 1}}, false);
    ETProcedure& node = *fixture.node;
    EXPECT_EQ(node.GetNodeType(), 56);
    EXPECT_EQ(node.GetLogString(), u"ETProcedure: db.p");
    EXPECT_EQ(node.GetNumChildren(), 1u);
    EXPECT_EQ(ThrownKey([&] { node.GetColumnCount(); }), "LogicError");
    EXPECT_EQ(ThrownKey([&] { node.GetRowCount(); }), "LogicError");
    EXPECT_FALSE(node.IsOffsetSupported());
    EXPECT_EQ(node.GetBookmarkSize(), 0);
    EXPECT_FALSE(node.GotoBookmark(nullptr));

    node.Open(0);
    EXPECT_TRUE(node.IsOpen());
    EXPECT_EQ(node.GetRowCount(), 5);
    // Opening an open node runs nothing.
    node.Open(0);
    EXPECT_EQ(fixture.procedure.m_calls.size(), 1u);
    // Reopened after a close, it runs the procedure again and presents the next result.
    node.Close();
    EXPECT_FALSE(node.IsOpen());
    node.Open(0);
    EXPECT_EQ(fixture.procedure.m_calls.size(), 2u);
    EXPECT_EQ(node.GetRowCount(), 9);
    node.Reset();
    EXPECT_EQ(node.GetRowCount(), 5);
}

TEST(ETProcedure, ASingleResultReopenedIsGone) {
    using A = ProcedureArgument;
    ProcedureFixture fixture({1}, {5}, {{A::Value, 1}}, false);
    fixture.node->Open(0);
    fixture.node->Close();
    fixture.node->Open(0);
    EXPECT_EQ(ThrownKey([&] { fixture.node->GetRowCount(); }), "LogicError");
    ETMoveRequest next;
    EXPECT_EQ(ThrownKey([&] { fixture.node->Move(next); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] {
                  ETProcedure(nullptr, &fixture.types, AutoPtr<ETValueList>(new ETValueList()), false);
              }),
              "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
