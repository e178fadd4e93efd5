#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Boolean/ETInVLPredicate.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ScriptedCell;
using Testing::ScriptedValue;

// A data engine's INTEGER equality that cannot decide for the value 7 and counts its calls.
class InValueListEquality : public DSIExtBinaryFunctor {
public:
    ETBoolean Evaluate() override {
        ++m_calls;
        const int32_t left = *static_cast<int32_t*>(GetLeftDataRequest()->GetSqlData()->GetBuffer());
        const int32_t right = *static_cast<int32_t*>(GetRightDataRequest()->GetSqlData()->GetBuffer());
        if (right == 7) {
            return ET_UNKNOWN;
        }
        return left == right ? ET_TRUE : ET_FALSE;
    }
    int m_calls = 0;
};

class ETInVLPredicateTest : public testing::Test {
protected:
    // A value whose cell is the text "fail" throws when it is read.
    AutoPtr<ETInVLPredicate> Make(ScriptedCell left, const std::vector<ScriptedCell>& values) {
        m_left = SharedPtr<ScriptedValue>(new ScriptedValue(std::move(left)));
        AutoPtr<ETValueList> list(new ETValueList);
        m_values.clear();
        for (const ScriptedCell& cell : values) {
            SharedPtr<ScriptedValue> value(new ScriptedValue(cell));
            value->m_fails = cell && *cell == "fail";
            m_values.push_back(value);
            list->AddNode(value);
        }
        m_functor = new InValueListEquality;
        return AutoPtr<ETInVLPredicate>(new ETInVLPredicate(m_type.get(), m_left, std::move(list),
                                                            AutoPtr<DSIExtBinaryFunctor>(m_functor)));
    }

    AutoPtr<Support::SqlTypeMetadata> m_type = Testing::ComparisonType(4);
    SharedPtr<ScriptedValue> m_left;
    std::vector<SharedPtr<ScriptedValue>> m_values;
    InValueListEquality* m_functor = nullptr;
};

TEST_F(ETInVLPredicateTest, ThreeValuedAnswersOverTheList) {
    struct ListCase {
        const char* name;
        ScriptedCell left;
        std::vector<ScriptedCell> values;
        ETBoolean expected;
        int valuesRead;
        int functorCalls;
    };
    const ScriptedCell null;
    const ScriptedCell fail("fail");
    const auto v = [](int32_t value) { return CellOf<int32_t>(value); };
    const ListCase cases[] = {
        {"NoMatch", v(5), {v(1), v(2)}, ET_FALSE, 2, 2},
        {"MatchLast", v(5), {v(1), v(5)}, ET_TRUE, 2, 2},
        {"MatchSparesTheRest", v(5), {v(5), fail}, ET_TRUE, 1, 1},
        {"NullThenMatch", v(5), {null, v(5)}, ET_TRUE, 2, 1},
        {"NullNoMatch", v(5), {v(1), null}, ET_UNKNOWN, 2, 1},
        {"NullLeftReadsEveryValue", null, {v(1), v(2), v(3)}, ET_UNKNOWN, 3, 0},
        {"NullLeftEmpty", null, {}, ET_FALSE, 0, 0},
        {"Empty", v(5), {}, ET_FALSE, 0, 0},
        // An undecided comparison is unknown unless a later value matches.
        {"EngineUnknown", v(5), {v(7), v(1)}, ET_UNKNOWN, 2, 2},
        {"EngineUnknownThenMatch", v(5), {v(7), v(5)}, ET_TRUE, 2, 2},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<ETInVLPredicate> node = Make(c.left, c.values);
        node->Open();
        EXPECT_EQ(node->Evaluate(), c.expected);
        int read = 0;
        for (const SharedPtr<ScriptedValue>& value : m_values) {
            read += value->m_retrievals;
        }
        EXPECT_EQ(read, c.valuesRead);
        EXPECT_EQ(m_functor->m_calls, c.functorCalls);
        // A NULL value of this row leaves nothing behind for the next.
        EXPECT_EQ(node->Evaluate(), c.expected);
    }
    AutoPtr<ETInVLPredicate> failing = Make(v(5), {v(1), fail});
    EXPECT_THROW(failing->Evaluate(), std::runtime_error);
}

// Past 65,536 entries the list is still read to its end.
TEST_F(ETInVLPredicateTest, EveryValueOfALongListIsReached) {
    std::vector<ScriptedCell> values(70000, CellOf<int32_t>(1));
    values.back() = CellOf<int32_t>(5);
    AutoPtr<ETInVLPredicate> node = Make(CellOf<int32_t>(5), values);
    EXPECT_EQ(node->Evaluate(), ET_TRUE);
    EXPECT_EQ(m_functor->m_calls, 70000);
}

TEST_F(ETInVLPredicateTest, NodeProtocolAndRefusals) {
    AutoPtr<ETInVLPredicate> node = Make(CellOf<int32_t>(1), {CellOf<int32_t>(2)});
    EXPECT_EQ(node->GetNodeType(), 8);
    EXPECT_EQ(Testing::Utf8(node->GetLogString()), "ETInVLPredicate");
    EXPECT_EQ(node->GetNumChildren(), 2u);
    EXPECT_EQ(node->GetChild(0), m_left.Get());
    Testing::ExpectInvalidArgument([&] { node->GetChild(2); });
    EXPECT_FALSE(node->IsOpen());
    node->Open();
    EXPECT_TRUE(m_left->m_open && m_values[0]->m_open);
    EXPECT_TRUE(node->IsOpen());
    EXPECT_EQ(m_values[0]->m_isOpenCalls, 0);
    node->Reset();
    EXPECT_EQ(m_left->m_resets, 1);
    EXPECT_EQ(m_values[0]->m_resets, 1);
    node->Close();
    EXPECT_FALSE(m_left->m_open || m_values[0]->m_open);

    SharedPtr<ETValueExpr> left(new ScriptedValue());
    const auto list = [] { return AutoPtr<ETValueList>(new ETValueList); };
    const auto functor = [] { return AutoPtr<DSIExtBinaryFunctor>(new InValueListEquality); };
    Testing::ExpectInvalidArgument([&] { ETInVLPredicate(m_type.get(), left, list(), nullptr); });
    Testing::ExpectInvalidArgument([&] { ETInVLPredicate(m_type.get(), nullptr, list(), functor()); });
    Testing::ExpectInvalidArgument([&] { ETInVLPredicate(m_type.get(), left, nullptr, functor()); });
    Testing::ExpectInvalidArgument([&] { ETInVLPredicate(nullptr, left, list(), functor()); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
