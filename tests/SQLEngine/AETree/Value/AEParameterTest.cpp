#include <functional>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SharedPtr;
using namespace Testing;

class AEParameterInference : public ::testing::Test {
public:
    SharedPtr<AEValueExpr> Parameter() {
        SharedPtr<AEValueExpr> parameter(new AEParameter(1, false, m_context.get()));
        m_parameter = parameter->GetAsParameter();
        return parameter;
    }

    TestContext m_context = MakeContext();
    AEParameter* m_parameter = nullptr;
};

TEST_F(AEParameterInference, TypeComesFromWhereTheParameterStands) {
    struct Case {
        const char* name;
        std::function<AutoPtr<AENode>(AEParameterInference&)> place;
        int16_t sqlType;
        bool isUnsigned;
    };
    auto list = [](std::initializer_list<SharedPtr<AEValueExpr>> values) {
        AutoPtr<AEValueList> out(new AEValueList());
        for (const SharedPtr<AEValueExpr>& value : values) {
            out->AddNode(value);
        }
        return out;
    };
    auto keys = [] { return AutoPtr<std::vector<AESortSpec>>(new std::vector<AESortSpec>{{0, true}}); };
    auto decimal = [] {
        return SharedPtr<AEValueExpr>(new AELiteral(5, orvex_wstring(u"1.25"), false, false));
    };
    auto integer = [] { return SharedPtr<AEValueExpr>(new AELiteral(9, orvex_wstring(u"7"), false, false)); };
    auto date = [] {
        return SharedPtr<AEValueExpr>(new AELiteral(4, orvex_wstring(u"2000-01-01"), false, false));
    };
    // SELECT 1.25, a FROM t
    auto subquery = [&list, &decimal, &integer] {
        return AutoPtr<AERelationalExpr>(
            new AESubQuery(AutoPtr<AERelationalExpr>(
                               new AEProject(MakeTableNode(u"t", {u"a"}), list({decimal(), integer()}))),
                           orvex_wstring(u""), false, false));
    };
    const Case cases[] = {
        {"Top",
         [](AEParameterInference& f) {
             return AutoPtr<AENode>(new AETop(MakeTableNode(u"t", {u"a"}), f.Parameter(), false));
         },
         -5, true},
        {"TopPercent",
         [](AEParameterInference& f) {
             return AutoPtr<AENode>(new AETop(MakeTableNode(u"t", {u"a"}), f.Parameter(), true));
         },
         8, false},  // the type system has no unsigned DOUBLE
        {"TopWithOrderBy",
         [&keys](AEParameterInference& f) {
             return AutoPtr<AENode>(
                 new AETopNSort(MakeTableNode(u"t", {u"a"}), f.Parameter(), false, keys(), 0));
         },
         -5, true},
        {"SelectListItem",
         [&list](AEParameterInference& f) {
             return AutoPtr<AENode>(new AEProject(MakeTableNode(u"t", {u"a"}), list({f.Parameter()})));
         },
         4, false},
        {"NegatedAndAliasedSelectListItem",
         [&list](AEParameterInference& f) {
             SharedPtr<AEValueExpr> negated(new AENegate(f.Parameter()));
             return AutoPtr<AENode>(
                 new AEProject(MakeTableNode(u"t", {u"a"}),
                               list({SharedPtr<AEValueExpr>(new AERename(negated, orvex_wstring(u"x")))})));
         },
         4, false},
        // Beside a literal, any number with a fraction, not only those of the literal's digits.
        {"BesideAValueInARow",
         [&list, &decimal](AEParameterInference& f) {
             return AutoPtr<AENode>(new AENullPredicate(list({f.Parameter(), decimal()})));
         },
         8, false},
        {"BesideAnotherParameter",
         [&list](AEParameterInference& f) {
             SharedPtr<AEValueExpr> other(new AEParameter(2, false, f.m_context.get()));
             return AutoPtr<AENode>(new AENullPredicate(list({f.Parameter(), other})));
         },
         4, false},
        {"Alone", [](AEParameterInference& f) { return AutoPtr<AENode>(f.Parameter().Detach()); }, 4, false},
        // Added to a date the marker is a day count on either side; subtracted from one it may be a date.
        {"AddedToADate",
         [&date](AEParameterInference& f) {
             return AutoPtr<AENode>(new AEAdd(nullptr, date(), f.Parameter()));
         },
         4, false},
        {"DateAddedTo",
         [&date](AEParameterInference& f) {
             return AutoPtr<AENode>(new AEAdd(nullptr, f.Parameter(), date()));
         },
         4, false},
        {"SubtractedFromADate",
         [&date](AEParameterInference& f) {
             return AutoPtr<AENode>(new AESubtract(nullptr, date(), f.Parameter()));
         },
         91, true},
        // Against a subquery the marker takes the type of the column in its own place of the row, not its
        // neighbour's.
        {"InSubquery",
         [&list, &integer, &subquery](AEParameterInference& f) {
             return AutoPtr<AENode>(new AEInPredicate(f.m_context.get(), list({f.Parameter(), integer()}),
                                                      AutoPtr<AENode>(subquery().release())));
         },
         3, false},
        {"AnySubquery",
         [&list, &subquery](AEParameterInference& f) {
             return AutoPtr<AENode>(
                 new AEQuantifiedComparison(f.m_context.get(), 2, 1, list({f.Parameter()}), subquery()));
         },
         3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AENode> tree = c.place(*this);
        Support::SqlTypeMetadata* type = m_parameter->GetMetadata();
        EXPECT_EQ(type->GetSqlType(), c.sqlType);
        EXPECT_EQ(type->IsUnsigned(), c.isUnsigned);
        EXPECT_EQ(m_parameter->GetMetadata(), type);
    }
}

// A neighbour lends its type unless it is a marker, a sign straight over one, or signs and aliases over
// a marker still untyped (4 is INTEGER, the default; 3 the neighbour's DECIMAL).
TEST_F(AEParameterInference, MarkerNeighboursLendNoType) {
    using Value = SharedPtr<AEValueExpr>;
    auto marker = [this](bool typed) {
        Value value(new AEParameter(2, false, m_context.get()));
        if (typed) {
            value->GetAsParameter()->SetMetadata(MakeType(3));
        }
        return value;
    };
    auto sign = [](Value operand) { return Value(new AENegate(std::move(operand))); };
    auto alias = [](Value operand) { return Value(new AERename(std::move(operand), orvex_wstring(u"x"))); };
    struct Case {
        const char* name;
        std::function<Value()> neighbour;
        int16_t sqlType;
    };
    const Case cases[] = {
        {"TypedMarker", [&] { return marker(true); }, 4},
        {"SignOverTypedMarker", [&] { return sign(marker(true)); }, 4},
        {"SignOverUntypedMarker", [&] { return sign(marker(false)); }, 4},
        {"AliasOverUntypedMarker", [&] { return alias(marker(false)); }, 4},
        {"SignsOverUntypedMarker", [&] { return sign(sign(marker(false))); }, 4},
        {"AliasOverTypedMarker", [&] { return alias(marker(true)); }, 3},
        {"AliasOverSignOverTypedMarker", [&] { return alias(sign(marker(true))); }, 3},
        {"SignsOverTypedMarker", [&] { return sign(sign(marker(true))); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEValueList> row(new AEValueList());
        row->AddNode(Parameter());
        row->AddNode(c.neighbour());
        AENullPredicate predicate(std::move(row));
        EXPECT_EQ(m_parameter->GetMetadata()->GetSqlType(), c.sqlType);
    }
}

// A function argument takes the argument's declared type exactly; a simple CASE types its operand from
// the WHEN values, a WHEN value from the operand, and a result from the other results.
TEST_F(AEParameterInference, ArgumentsAndCaseArmsLendTheirTypes) {
    m_context = MakeContext(255, 0, true);
    DSIExtCoercionHandler handler;
    using Value = SharedPtr<AEValueExpr>;
    auto column = [] { return Value(new TypedValue(4)); };
    auto simpleCase = [&handler](Value operand, std::vector<std::pair<Value, Value>> arms, Value elseClause) {
        AutoPtr<AEValueList> list(new AEValueList());
        for (auto& [when, then] : arms) {
            list->AddNode(Value(new AESimpleWhenClause(std::move(when), std::move(then))));
        }
        return AutoPtr<AENode>(
            new AESimpleCase(std::move(operand), std::move(list), std::move(elseClause), &handler));
    };
    struct Case {
        const char* name;
        std::function<AutoPtr<AENode>()> place;
        int16_t sqlType;
        uint64_t length;  // 0: not checked
    };
    const Case cases[] = {
        {"ScalarFnArgumentUnwidened",
         [this] {
             AutoPtr<AEValueList> args(new AEValueList());
             args->AddNode(Value(new TypedValue(4)));
             args->AddNode(Parameter());
             AEScalarFn::TypeList types;
             types.push_back(MakeType(4));
             types.push_back(MakeType(12, 30));
             return AutoPtr<AENode>(
                 new AEScalarFn(u"LEFT", 43, MakeType(12, 30), nullptr, std::move(args), std::move(types)));
         },
         12, 30},
        {"CaseOperand",
         [&] {
             return simpleCase(Parameter(), {{DecimalLiteral(u"1.25"), TextLiteral(u"a")}}, nullptr);
         },
         3, 0},
        {"WhenValue",
         [&] {
             return simpleCase(column(), {{Parameter(), TextLiteral(u"a")}}, nullptr);
         },
         4, 0},
        // A result beside a literal result is any number of the literal's kind.
        {"ThenBesideAnotherThen",
         [&] {
             return simpleCase(column(),
                               {{IntLiteral(u"1"), Parameter()}, {IntLiteral(u"2"), DecimalLiteral(u"2.5")}},
                               nullptr);
         },
         8, 0},
        {"ThenBesideTheElse",
         [&] {
             return simpleCase(column(), {{IntLiteral(u"1"), Parameter()}}, DecimalLiteral(u"2.5"));
         },
         8, 0},
        {"Else",
         [&] {
             return simpleCase(column(), {{IntLiteral(u"1"), DecimalLiteral(u"2.5")}}, Parameter());
         },
         8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AENode> tree = c.place();
        EXPECT_EQ(m_parameter->GetMetadata()->GetSqlType(), c.sqlType);
        if (c.length != 0) {
            EXPECT_EQ(m_parameter->GetMetadata()->GetLength(), c.length);
        }
    }
    // The only result of a CASE without ELSE has nothing to take a type from.
    ExpectSqlError(
        [&] {
            simpleCase(column(), {{IntLiteral(u"1"), Parameter()}}, nullptr);
        },
        SESqlErrorId::DynParamNotAllowed, {"CASE"});
}

TEST_F(AEParameterInference, BoundTypeReplacesTheInferredOne) {
    SharedPtr<AEValueExpr> parameter = Parameter();
    EXPECT_EQ(parameter->GetMetadata()->GetSqlType(), 4);
    Support::AutoPtr<Support::SqlTypeMetadata> bound =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(12, false, 0);
    bound->SetLengthOrIntervalPrecision(40);
    m_parameter->SetMetadata(std::move(bound));
    EXPECT_EQ(parameter->GetMetadata()->GetSqlType(), 12);
    EXPECT_EQ(parameter->GetColumnMetadata()->m_length, 40u);
    ExpectInvalidArgument([&] { m_parameter->SetMetadata(nullptr); });
}

// A marker is coercible from the start, and a record written afterwards, bound length or changed
// coercibility alike, reaches its clones.
TEST_F(AEParameterInference, MarkersStartCoercibleAndClonesKeepTheirRecord) {
    SharedPtr<AEValueExpr> parameter = Parameter();
    EXPECT_EQ(parameter->GetCollatingCoercibility(), 0);
    AutoPtr<AENode> untouched(parameter->Clone());
    EXPECT_EQ(untouched->GetAsValueExpr()->GetCollatingCoercibility(), 0);
    EXPECT_EQ(untouched->GetAsValueExpr()->GetColumnMetadata()->m_collatingCoercibility, 0);

    parameter->GetColumnMetadata()->m_collatingCoercibility = 2;
    Support::AutoPtr<Support::SqlTypeMetadata> bound =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(12, false, 0);
    bound->SetLengthOrIntervalPrecision(9);
    m_parameter->SetMetadata(std::move(bound));
    AutoPtr<AENode> written(parameter->Clone());
    EXPECT_EQ(written->GetAsValueExpr()->GetCollatingCoercibility(), 2);
    EXPECT_EQ(written->GetAsValueExpr()->GetColumnMetadata()->m_length, 9u);
}

TEST_F(AEParameterInference, NumbersAndValuesFollowTheRules) {
    ExpectInvalidArgument([&] { AEParameter(0, false, m_context.get()); });
    ExpectInvalidArgument([&] { AEParameter(AEParameter::kReturnValueNumber, false, m_context.get()); });
    AEParameter returnValue(AEParameter::kReturnValueNumber, true, m_context.get());
    EXPECT_TRUE(returnValue.IsReturnValue());
    EXPECT_TRUE(returnValue.ContainsParameter());

    const int32_t value = 7;
    returnValue.SetInputValue(&value, 4);
    returnValue.SetInPassdown(true);
    int32_t length = 0;
    ExpectEngineError([&] { returnValue.GetInputValue(length); }, "CannotQueryParameterValueDuringPassdown");
    ExpectEngineError([&] { returnValue.UseDefaultValue(); }, "CannotQueryParameterValueDuringPassdown");
    returnValue.SetInPassdown(false);
    EXPECT_EQ(returnValue.GetInputValue(length), &value);
    EXPECT_EQ(length, 4);
}

}  // namespace
}  // namespace Orvex::SQLEngine
