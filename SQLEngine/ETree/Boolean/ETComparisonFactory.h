// ETComparisonFactory: turns a comparison of the algebra tree into the execution node that decides
// it, picked by operator, SQL type, signedness and the NULL-as-empty flag.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
struct DSICollation;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ICollator;
class ICollatorFactory;
class IFunctorFactory;

// Every operand travels as its own reference: the caller's references are untouched whatever
// happens, and on failure nothing made here is left behind. Refusals: SEInvalidArgumentException
// "InvalidArgument" for a missing argument or an operator code outside 0 to 5,
// SEInvalidOperationException for a binary type, SESqlErrorException "InvalidSqlDataType" for a type
// without a comparison.
class ETComparisonFactory {
public:
    // Where the cell of one SQL type is compared.
    enum class CellKind {
        Character,
        Binary,
        Unknown,
        UInt8,
        Int8,
        UInt16,
        Int16,
        UInt32,
        Int32,
        UInt64,
        Int64,
        Double,
        Float,
        ExactNumeric,
        Date,
        Time,
        Timestamp,
        SingleFieldInterval,
        DayHourInterval,
        DayMinuteInterval,
        DaySecondInterval,
        HourMinuteInterval,
        HourSecondInterval,
        MinuteSecondInterval,
        SecondInterval,
        YearMonthInterval,
        Guid,
    };

    // The unsigned flag counts for the four integer codes only.
    static CellKind GetCellKind(int16_t sqlType, bool isUnsigned);

    // x op y with both operands already of type. The data engine's functor factory is asked first and
    // its comparison taken whatever the type; otherwise character types compare through a collator of
    // the collation (which must then be given), the others by their cell type. nullAsEmpty selects
    // the character rule that counts NULL as empty.
    static Support::AutoPtr<ETComparison> MakeNewComparison(
        int32_t operatorCode, Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
        Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
        IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool nullAsEmpty);

    // A node carrying the data engine's own comparison, or null when it has none. The operator code
    // goes to the data engine unchecked.
    static Support::AutoPtr<ETComparison> MakeCustomComparison(
        int32_t operatorCode, Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
        Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
        IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool nullAsEmpty);

    static Support::AutoPtr<ETComparison> MakeNewCharComparison(
        int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::SharedPtr<ETValueExpr> right, Support::SharedPtr<ICollator> collator, bool nullAsEmpty);

    // T is the cell type; instantiated once per cell type in the factory's own files.
    template <class T>
    static Support::AutoPtr<ETComparison> MakeNewComparisonT(int32_t operatorCode,
                                                             Support::SqlTypeMetadata* type,
                                                             Support::SharedPtr<ETValueExpr> left,
                                                             Support::SharedPtr<ETValueExpr> right);

    // x op ANY (subquery) for quantifier 1, x op ALL (subquery) for 0; any other quantifier is
    // refused. The data engine is not asked. The subquery is gone after a failure too.
    static Support::AutoPtr<ETQuantifiedComparison> MakeNewQuantifiedComparison(
        int32_t quantifier, int32_t operatorCode, Support::SqlTypeMetadata* type,
        const DSI::DSICollation* collation, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery, ICollatorFactory* collatorFactory, bool nullAsEmpty);

    // x IN (subquery): the data engine's equality when it has one, whatever the type; otherwise = ANY
    // by cell type or through a collator.
    static Support::AutoPtr<ETInSQPredicate> MakeNewInPredicate(
        Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
        Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery,
        ICollatorFactory* collatorFactory, IFunctorFactory* functorFactory, bool nullAsEmpty);

    template <class T>
    static Support::AutoPtr<ETQuantifiedComparison> MakeNewAnyComparisonT(
        int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery);
    template <class T>
    static Support::AutoPtr<ETQuantifiedComparison> MakeNewAllComparisonT(
        int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery);
    template <class T>
    static Support::AutoPtr<ETInSQPredicate> MakeNewInPredicateT(Support::SqlTypeMetadata* type,
                                                                 Support::SharedPtr<ETValueExpr> left,
                                                                 Support::AutoPtr<ETRelationalExpr> subquery);

    // Every character node made here compares a NULL left value row by row: the functor's own NULL
    // rule then decides, which the NULL-as-empty rule needs.
    static Support::AutoPtr<ETQuantifiedComparison> MakeNewAnyCharComparison(
        int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery, Support::SharedPtr<ICollator> collator,
        bool nullAsEmpty);
    static Support::AutoPtr<ETQuantifiedComparison> MakeNewAllCharComparison(
        int32_t operatorCode, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery, Support::SharedPtr<ICollator> collator,
        bool nullAsEmpty);

    static constexpr const char* kSourceUnit = "ETree\\Boolean\\ETComparisonFactory";
};

}  // namespace Orvex::SQLEngine
