#include <cstdint>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/ETSubqueryComparisonT.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::ComparisonType;
using Testing::ScriptedRows;
using Testing::ScriptedValue;

// Which entry a row of the tables goes through: quantifier 0 or 1, or -100 for IN (subquery).
constexpr int32_t kSubqueryFactoryIn = -100;

class ETSubqueryFactory : public Testing::ComparisonFactoryFixture {
protected:
    AutoPtr<ETBooleanExpr> MakeThrough(int32_t entry, int32_t operatorCode, Support::SqlTypeMetadata* type,
                                       bool nullAsEmpty, bool* subqueryDeleted = nullptr,
                                       IFunctorFactory* functors = nullptr) {
        AutoPtr<ETRelationalExpr> subquery(new ScriptedRows({}, subqueryDeleted));
        if (entry == kSubqueryFactoryIn) {
            return ETComparisonFactory::MakeNewInPredicate(type, &m_collation, m_value, std::move(subquery),
                                                           &m_collators, functors ? functors : &m_functors,
                                                           nullAsEmpty);
        }
        return ETComparisonFactory::MakeNewQuantifiedComparison(
            entry, operatorCode, type, &m_collation, m_value, std::move(subquery), &m_collators, nullAsEmpty);
    }

    SharedPtr<ScriptedValue> m_value{new ScriptedValue()};
};

struct SubqueryFactoryCase {
    int32_t entry;
    int32_t operatorCode;
    int16_t sqlType;
    bool isUnsigned;
    bool nullAsEmpty;
    const std::type_info& node;
};

TEST_F(ETSubqueryFactory, OperatorTypeAndSignednessPickTheClass) {
    const SubqueryFactoryCase cases[] = {
        {1, 0, 4, false, false, typeid(ETAnyQuantifiedComparisonT<ETEQFunctorT<int32_t>>)},
        {1, 1, 4, true, false, typeid(ETAnyQuantifiedComparisonT<ETNEFunctorT<uint32_t>>)},
        {1, 2, -5, false, false, typeid(ETAnyQuantifiedComparisonT<ETGTFunctorT<int64_t>>)},
        {0, 3, 5, true, false, typeid(ETAllQuantifiedComparisonT<ETGEFunctorT<uint16_t>>)},
        {0, 4, -7, false, false, typeid(ETAllQuantifiedComparisonT<ETLTFunctorT<uint8_t>>)},
        {0, 4, -6, true, false, typeid(ETAllQuantifiedComparisonT<ETLTFunctorT<uint8_t>>)},
        {0, 4, -6, false, false, typeid(ETAllQuantifiedComparisonT<ETLTFunctorT<int8_t>>)},
        {0, 5, 6, false, false, typeid(ETAllQuantifiedComparisonT<ETLEFunctorT<double>>)},
        {1, 5, 8, false, false, typeid(ETAnyQuantifiedComparisonT<ETLEFunctorT<double>>)},
        {1, 2, 7, false, false, typeid(ETAnyQuantifiedComparisonT<ETGTFunctorT<float>>)},
        {0, 0, 3, false, false,
         typeid(ETAllQuantifiedComparisonT<ETEQFunctorT<Support::TDWExactNumericType>>)},
        {1, 0, 9, false, false, typeid(ETAnyQuantifiedComparisonT<ETEQFunctorT<Support::TDWDate>>)},
        {0, 1, 92, false, false, typeid(ETAllQuantifiedComparisonT<ETNEFunctorT<Support::TDWTime>>)},
        {0, 0, 101, false, false,
         typeid(ETAllQuantifiedComparisonT<ETEQFunctorT<Support::TDWSingleFieldInterval>>)},
        {0, 0, 105, false, false,
         typeid(ETAllQuantifiedComparisonT<ETEQFunctorT<Support::TDWSingleFieldInterval>>)},
        {0, 0, 106, false, false,
         typeid(ETAllQuantifiedComparisonT<ETEQFunctorT<Support::TDWSecondInterval>>)},
        {1, 4, 107, false, false,
         typeid(ETAnyQuantifiedComparisonT<ETLTFunctorT<Support::TDWYearMonthInterval>>)},
        {1, 1, -11, false, false, typeid(ETAnyQuantifiedComparisonT<ETNEFunctorT<Support::TDWGuid>>)},
        {1, 4, 12, false, true, typeid(ETAnyCharQuantifiedComparisonT<ETLTCharFunctorT<1>>)},
        {1, 4, 12, false, false, typeid(ETAnyCharQuantifiedComparisonT<ETLTCharFunctorT<0>>)},
        {0, 3, -9, false, false, typeid(ETAllCharQuantifiedComparisonT<ETGECharFunctorT<0>>)},
        {0, 0, 1, false, true, typeid(ETAllCharQuantifiedComparisonT<ETEQCharFunctorT<1>>)},
        {kSubqueryFactoryIn, 0, 4, true, false, typeid(ETInSQPredicateT<ETEQFunctorT<uint32_t>>)},
        {kSubqueryFactoryIn, 0, 93, false, false,
         typeid(ETInSQPredicateT<ETEQFunctorT<Support::TDWTimestamp>>)},
        {kSubqueryFactoryIn, 0, 12, false, false, typeid(ETCharInSQPredicateT<ETEQCharFunctorT<0>>)},
        {kSubqueryFactoryIn, 0, -10, false, true, typeid(ETCharInSQPredicateT<ETEQCharFunctorT<1>>)},
    };
    for (const SubqueryFactoryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.operatorCode << " " << c.sqlType);
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(c.sqlType, c.isUnsigned, Support::ENC_UTF8);
        AutoPtr<ETBooleanExpr> node = MakeThrough(c.entry, c.operatorCode, type.get(), c.nullAsEmpty);
        const ETBooleanExpr& built = *node;
        EXPECT_EQ(typeid(built), c.node);
    }
}

// Every refusal deletes the subquery that was moved in and leaves the caller's value usable.
TEST_F(ETSubqueryFactory, RefusalsDeleteTheSubquery) {
    AutoPtr<Support::SqlTypeMetadata> integer = ComparisonType(4);
    AutoPtr<Support::SqlTypeMetadata> varchar = ComparisonType(12, false, Support::ENC_UTF8);
    const auto expectDeleted = [&](auto&& make) {
        bool deleted = false;
        make(&deleted);
        EXPECT_TRUE(deleted);
    };
    for (int32_t quantifier : {2, -1}) {
        SCOPED_TRACE(quantifier);
        expectDeleted([&](bool* deleted) {
            Testing::ExpectInvalidArgument(
                [&] { MakeThrough(quantifier, 0, integer.get(), false, deleted); });
        });
    }
    for (int32_t entry : {0, 1}) {
        for (int32_t code : {6, -1}) {
            SCOPED_TRACE(testing::Message() << entry << " " << code);
            expectDeleted([&](bool* deleted) {
                Testing::ExpectInvalidArgument(
                    [&] { MakeThrough(entry, code, integer.get(), false, deleted); });
            });
            for (bool nullAsEmpty : {false, true}) {
                expectDeleted([&](bool* deleted) {
                    Testing::ExpectInvalidArgument(
                        [&] { MakeThrough(entry, code, varchar.get(), nullAsEmpty, deleted); });
                });
            }
        }
    }
    for (int16_t binary : {-2, -3, -4}) {
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(binary);
        expectDeleted([&](bool* deleted) {
            Testing::ExpectInvalidOperation([&] { MakeThrough(1, 0, type.get(), false, deleted); },
                                            "MakeNewQuantifiedComparison");
        });
        expectDeleted([&](bool* deleted) {
            Testing::ExpectInvalidOperation(
                [&] { MakeThrough(kSubqueryFactoryIn, 0, type.get(), false, deleted); },
                "MakeNewInPredicate");
        });
    }
    for (int32_t entry : {0, kSubqueryFactoryIn}) {
        Support::SqlTypeMetadata unknown = *integer;
        unknown.SetSqlType(200);
        bool deleted = false;
        try {
            MakeThrough(entry, 0, &unknown, false, &deleted);
            ADD_FAILURE() << "an unknown type was compared";
        } catch (const SESqlErrorException& e) {
            EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), "InvalidSqlDataType");
            ASSERT_EQ(e.GetMessageParams().size(), 3u);
            EXPECT_EQ(Testing::Utf8(e.GetMessageParams()[1]), "ETree\\Boolean\\ETComparisonFactory");
        }
        EXPECT_TRUE(deleted);
    }

    // Missing parts, each refused before anything is made.
    const auto quantified = [&](Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
                                SharedPtr<ETValueExpr> left, AutoPtr<ETRelationalExpr> subquery,
                                ICollatorFactory* collators) {
        return ETComparisonFactory::MakeNewQuantifiedComparison(0, 0, type, collation, left,
                                                                std::move(subquery), collators, false);
    };
    const auto inPredicate = [&](Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
                                 SharedPtr<ETValueExpr> left, AutoPtr<ETRelationalExpr> subquery,
                                 ICollatorFactory* collators, IFunctorFactory* functors) {
        return ETComparisonFactory::MakeNewInPredicate(type, collation, left, std::move(subquery), collators,
                                                       functors, false);
    };
    const auto rows = [] { return AutoPtr<ETRelationalExpr>(new ScriptedRows({})); };
    Testing::ExpectInvalidArgument(
        [&] { quantified(integer.get(), &m_collation, nullptr, rows(), &m_collators); });
    Testing::ExpectInvalidArgument(
        [&] { quantified(integer.get(), &m_collation, m_value, nullptr, &m_collators); });
    Testing::ExpectInvalidArgument([&] { quantified(nullptr, &m_collation, m_value, rows(), &m_collators); });
    Testing::ExpectInvalidArgument(
        [&] { quantified(integer.get(), &m_collation, m_value, rows(), nullptr); });
    Testing::ExpectInvalidArgument(
        [&] { quantified(varchar.get(), nullptr, m_value, rows(), &m_collators); });
    EXPECT_TRUE(quantified(integer.get(), nullptr, m_value, rows(), &m_collators));
    Testing::ExpectInvalidArgument(
        [&] { inPredicate(integer.get(), &m_collation, nullptr, rows(), &m_collators, &m_functors); });
    Testing::ExpectInvalidArgument(
        [&] { inPredicate(integer.get(), &m_collation, m_value, nullptr, &m_collators, &m_functors); });
    Testing::ExpectInvalidArgument(
        [&] { inPredicate(nullptr, &m_collation, m_value, rows(), &m_collators, &m_functors); });
    Testing::ExpectInvalidArgument(
        [&] { inPredicate(integer.get(), &m_collation, m_value, rows(), nullptr, &m_functors); });
    Testing::ExpectInvalidArgument(
        [&] { inPredicate(integer.get(), &m_collation, m_value, rows(), &m_collators, nullptr); });
    Testing::ExpectInvalidArgument(
        [&] { inPredicate(varchar.get(), nullptr, m_value, rows(), &m_collators, &m_functors); });
    // The caller's value came through every refusal intact.
    m_value->Set(Testing::CellOf<int32_t>(3));
    EXPECT_TRUE(quantified(integer.get(), nullptr, m_value, rows(), &m_collators));
}

TEST_F(ETSubqueryFactory, InAsksTheDataEngineForEqualityQuantifiedNever) {
    Testing::RecordingEngineFunctors engine;
    for (int16_t sqlType : {-3, 4, 12}) {
        SCOPED_TRACE(sqlType);
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(sqlType);
        AutoPtr<ETBooleanExpr> node = MakeThrough(kSubqueryFactoryIn, 0, type.get(), false, nullptr, &engine);
        const ETBooleanExpr& built = *node;
        EXPECT_EQ(typeid(built), typeid(ETInSQPredicate));
    }
    EXPECT_EQ(engine.m_codes, (std::vector<int32_t>{0, 0, 0}));
    // A quantified comparison has no data-engine road: a binary type is refused whatever the engine has.
    AutoPtr<Support::SqlTypeMetadata> binary = ComparisonType(-3);
    Testing::ExpectInvalidOperation([&] { MakeThrough(1, 0, binary.get(), false); },
                                    "MakeNewQuantifiedComparison");
}

}  // namespace
}  // namespace Orvex::SQLEngine
