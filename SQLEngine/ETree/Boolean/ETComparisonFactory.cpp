#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"

#include <utility>
#include <vector>

#include "DSI/DSICollation.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "SQLEngine/ETree/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/ETSubqueryComparisonT.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SQLEngine {

namespace {

using ComparisonCellKind = ETComparisonFactory::CellKind;

struct ComparisonTypeRow {
    int16_t sqlType;
    ComparisonCellKind signedKind;
    ComparisonCellKind unsignedKind;
};

// Sorted by code. The ODBC 2 date and time codes share the cells of their ODBC 3 forms; the five
// single-field intervals share one cell, SECOND has its own.
constexpr ComparisonTypeRow kComparisonTypes[] = {
    {-11, ComparisonCellKind::Guid, ComparisonCellKind::Guid},
    {-10, ComparisonCellKind::Character, ComparisonCellKind::Character},
    {-9, ComparisonCellKind::Character, ComparisonCellKind::Character},
    {-8, ComparisonCellKind::Character, ComparisonCellKind::Character},
    {-7, ComparisonCellKind::UInt8, ComparisonCellKind::UInt8},
    {-6, ComparisonCellKind::Int8, ComparisonCellKind::UInt8},
    {-5, ComparisonCellKind::Int64, ComparisonCellKind::UInt64},
    {-4, ComparisonCellKind::Binary, ComparisonCellKind::Binary},
    {-3, ComparisonCellKind::Binary, ComparisonCellKind::Binary},
    {-2, ComparisonCellKind::Binary, ComparisonCellKind::Binary},
    {-1, ComparisonCellKind::Character, ComparisonCellKind::Character},
    {1, ComparisonCellKind::Character, ComparisonCellKind::Character},
    {2, ComparisonCellKind::ExactNumeric, ComparisonCellKind::ExactNumeric},
    {3, ComparisonCellKind::ExactNumeric, ComparisonCellKind::ExactNumeric},
    {4, ComparisonCellKind::Int32, ComparisonCellKind::UInt32},
    {5, ComparisonCellKind::Int16, ComparisonCellKind::UInt16},
    {6, ComparisonCellKind::Double, ComparisonCellKind::Double},
    {7, ComparisonCellKind::Float, ComparisonCellKind::Float},
    {8, ComparisonCellKind::Double, ComparisonCellKind::Double},
    {9, ComparisonCellKind::Date, ComparisonCellKind::Date},
    {10, ComparisonCellKind::Time, ComparisonCellKind::Time},
    {11, ComparisonCellKind::Timestamp, ComparisonCellKind::Timestamp},
    {12, ComparisonCellKind::Character, ComparisonCellKind::Character},
    {91, ComparisonCellKind::Date, ComparisonCellKind::Date},
    {92, ComparisonCellKind::Time, ComparisonCellKind::Time},
    {93, ComparisonCellKind::Timestamp, ComparisonCellKind::Timestamp},
    {101, ComparisonCellKind::SingleFieldInterval, ComparisonCellKind::SingleFieldInterval},
    {102, ComparisonCellKind::SingleFieldInterval, ComparisonCellKind::SingleFieldInterval},
    {103, ComparisonCellKind::SingleFieldInterval, ComparisonCellKind::SingleFieldInterval},
    {104, ComparisonCellKind::SingleFieldInterval, ComparisonCellKind::SingleFieldInterval},
    {105, ComparisonCellKind::SingleFieldInterval, ComparisonCellKind::SingleFieldInterval},
    {106, ComparisonCellKind::SecondInterval, ComparisonCellKind::SecondInterval},
    {107, ComparisonCellKind::YearMonthInterval, ComparisonCellKind::YearMonthInterval},
    {108, ComparisonCellKind::DayHourInterval, ComparisonCellKind::DayHourInterval},
    {109, ComparisonCellKind::DayMinuteInterval, ComparisonCellKind::DayMinuteInterval},
    {110, ComparisonCellKind::DaySecondInterval, ComparisonCellKind::DaySecondInterval},
    {111, ComparisonCellKind::HourMinuteInterval, ComparisonCellKind::HourMinuteInterval},
    {112, ComparisonCellKind::HourSecondInterval, ComparisonCellKind::HourSecondInterval},
    {113, ComparisonCellKind::MinuteSecondInterval, ComparisonCellKind::MinuteSecondInterval},
};
static_assert(sizeof(kComparisonTypes) / sizeof(kComparisonTypes[0]) == 39);

}  // namespace

ETComparisonFactory::CellKind ETComparisonFactory::GetCellKind(int16_t sqlType, bool isUnsigned) {
    for (const ComparisonTypeRow& row : kComparisonTypes) {
        if (row.sqlType == sqlType) {
            return isUnsigned ? row.unsignedKind : row.signedKind;
        }
    }
    return ComparisonCellKind::Unknown;
}

namespace {

template <class T>
struct ComparisonCellTag {
    using Type = T;
};

// A type without a cell comparison: binary types are an invalid operation of the entry, the others
// an invalid SQL type.
[[noreturn]] void ThrowUncomparedType(const char* entry, ComparisonCellKind kind,
                                      const Support::SqlTypeMetadata& type) {
    if (kind == ComparisonCellKind::Binary) {
        ThrowSEInvalidOperation(entry, ETComparisonFactory::kSourceUnit, __LINE__);
    }
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidSqlDataType),
                              {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(type.GetSqlType()),
                               Support::orvex_wstring(ETComparisonFactory::kSourceUnit),
                               Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
}

// make(ComparisonCellTag<T>()) for the cell type of kind; character kinds are the entry's own.
template <class Make>
auto DispatchComparisonCell(const char* entry, ComparisonCellKind kind, const Support::SqlTypeMetadata& type,
                            Make&& make) {
    switch (kind) {
    case ComparisonCellKind::UInt8:
        return make(ComparisonCellTag<uint8_t>());
    case ComparisonCellKind::Int8:
        return make(ComparisonCellTag<int8_t>());
    case ComparisonCellKind::UInt16:
        return make(ComparisonCellTag<uint16_t>());
    case ComparisonCellKind::Int16:
        return make(ComparisonCellTag<int16_t>());
    case ComparisonCellKind::UInt32:
        return make(ComparisonCellTag<uint32_t>());
    case ComparisonCellKind::Int32:
        return make(ComparisonCellTag<int32_t>());
    case ComparisonCellKind::UInt64:
        return make(ComparisonCellTag<uint64_t>());
    case ComparisonCellKind::Int64:
        return make(ComparisonCellTag<int64_t>());
    case ComparisonCellKind::Double:
        return make(ComparisonCellTag<double>());
    case ComparisonCellKind::Float:
        return make(ComparisonCellTag<float>());
    case ComparisonCellKind::ExactNumeric:
        return make(ComparisonCellTag<Support::TDWExactNumericType>());
    case ComparisonCellKind::Date:
        return make(ComparisonCellTag<Support::TDWDate>());
    case ComparisonCellKind::Time:
        return make(ComparisonCellTag<Support::TDWTime>());
    case ComparisonCellKind::Timestamp:
        return make(ComparisonCellTag<Support::TDWTimestamp>());
    case ComparisonCellKind::SingleFieldInterval:
        return make(ComparisonCellTag<Support::TDWSingleFieldInterval>());
    case ComparisonCellKind::DayHourInterval:
        return make(ComparisonCellTag<Support::TDWDayHourInterval>());
    case ComparisonCellKind::DayMinuteInterval:
        return make(ComparisonCellTag<Support::TDWDayMinuteInterval>());
    case ComparisonCellKind::DaySecondInterval:
        return make(ComparisonCellTag<Support::TDWDaySecondInterval>());
    case ComparisonCellKind::HourMinuteInterval:
        return make(ComparisonCellTag<Support::TDWHourMinuteInterval>());
    case ComparisonCellKind::HourSecondInterval:
        return make(ComparisonCellTag<Support::TDWHourSecondInterval>());
    case ComparisonCellKind::MinuteSecondInterval:
        return make(ComparisonCellTag<Support::TDWMinuteSecondInterval>());
    case ComparisonCellKind::SecondInterval:
        return make(ComparisonCellTag<Support::TDWSecondInterval>());
    case ComparisonCellKind::YearMonthInterval:
        return make(ComparisonCellTag<Support::TDWYearMonthInterval>());
    case ComparisonCellKind::Guid:
        return make(ComparisonCellTag<Support::TDWGuid>());
    case ComparisonCellKind::Character:
    case ComparisonCellKind::Binary:
    case ComparisonCellKind::Unknown:
        break;
    }
    ThrowUncomparedType(entry, kind, type);
}

// The collator of a character comparison; a missing collation is refused.
Support::SharedPtr<ICollator> CreateComparisonCollator(ICollatorFactory& collatorFactory,
                                                       const DSI::DSICollation* collation,
                                                       const Support::SqlTypeMetadata& type) {
    if (collation == nullptr) {
        ThrowSEInvalidArgument(ETComparisonFactory::kSourceUnit, __LINE__);
    }
    return collatorFactory.CreateCollator(*collation, type.GetEncoding());
}

}  // namespace

Support::AutoPtr<ETComparison> ETComparisonFactory::MakeNewComparison(
    int32_t operatorCode, Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
    Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
    IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool nullAsEmpty) {
    if (!left || !right || type == nullptr || functorFactory == nullptr || collatorFactory == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    Support::AutoPtr<ETComparison> custom = MakeCustomComparison(
        operatorCode, type, collation, left, right, functorFactory, collatorFactory, nullAsEmpty);
    if (custom) {
        return custom;
    }
    const CellKind kind = GetCellKind(type->GetSqlType(), type->IsUnsigned());
    if (kind == CellKind::Character) {
        return MakeNewCharComparison(operatorCode, type, std::move(left), std::move(right),
                                     CreateComparisonCollator(*collatorFactory, collation, *type),
                                     nullAsEmpty);
    }
    return DispatchComparisonCell("MakeNewComparison", kind, *type, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        return MakeNewComparisonT<T>(operatorCode, type, std::move(left), std::move(right));
    });
}

Support::AutoPtr<ETQuantifiedComparison> ETComparisonFactory::MakeNewQuantifiedComparison(
    int32_t quantifier, int32_t operatorCode, Support::SqlTypeMetadata* type,
    const DSI::DSICollation* collation, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, ICollatorFactory* collatorFactory, bool nullAsEmpty) {
    // A quantifier read as ALL whenever it is not ANY would turn a corrupted one into a wrong answer.
    if (!left || !subquery || type == nullptr || collatorFactory == nullptr ||
        (quantifier != ETQuantifiedComparison::kAny && quantifier != ETQuantifiedComparison::kAll)) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    const bool any = quantifier == ETQuantifiedComparison::kAny;
    const CellKind kind = GetCellKind(type->GetSqlType(), type->IsUnsigned());
    if (kind == CellKind::Character) {
        Support::SharedPtr<ICollator> collator = CreateComparisonCollator(*collatorFactory, collation, *type);
        if (any) {
            return MakeNewAnyCharComparison(operatorCode, type, std::move(left), std::move(subquery),
                                            std::move(collator), nullAsEmpty);
        }
        return MakeNewAllCharComparison(operatorCode, type, std::move(left), std::move(subquery),
                                        std::move(collator), nullAsEmpty);
    }
    return DispatchComparisonCell("MakeNewQuantifiedComparison", kind, *type, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        if (any) {
            return MakeNewAnyComparisonT<T>(operatorCode, type, std::move(left), std::move(subquery));
        }
        return MakeNewAllComparisonT<T>(operatorCode, type, std::move(left), std::move(subquery));
    });
}

Support::AutoPtr<ETInSQPredicate> ETComparisonFactory::MakeNewInPredicate(
    Support::SqlTypeMetadata* type, const DSI::DSICollation* collation, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, ICollatorFactory* collatorFactory,
    IFunctorFactory* functorFactory, bool nullAsEmpty) {
    if (!left || !subquery || type == nullptr || collatorFactory == nullptr || functorFactory == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    Support::AutoPtr<DSIExtBinaryFunctor> functor =
        functorFactory->CreateComparisonFunctor(ET_COMPARE_EQ, *type, collation, collatorFactory);
    if (functor) {
        return Support::AutoPtr<ETInSQPredicate>(
            new ETInSQPredicate(type, std::move(left), std::move(subquery), std::move(functor)));
    }
    const CellKind kind = GetCellKind(type->GetSqlType(), type->IsUnsigned());
    if (kind == CellKind::Character) {
        Support::SharedPtr<ICollator> collator = CreateComparisonCollator(*collatorFactory, collation, *type);
        if (nullAsEmpty) {
            return Support::AutoPtr<ETInSQPredicate>(new ETCharInSQPredicateT<ETEQCharFunctorT<1>>(
                type, std::move(left), std::move(subquery), std::move(collator), true));
        }
        return Support::AutoPtr<ETInSQPredicate>(new ETCharInSQPredicateT<ETEQCharFunctorT<0>>(
            type, std::move(left), std::move(subquery), std::move(collator), false));
    }
    return DispatchComparisonCell("MakeNewInPredicate", kind, *type, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        return MakeNewInPredicateT<T>(type, std::move(left), std::move(subquery));
    });
}

Support::AutoPtr<ETComparison> ETComparisonFactory::MakeCustomComparison(
    int32_t operatorCode, Support::SqlTypeMetadata* type, const DSI::DSICollation* collation,
    Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
    IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory, bool) {
    if (type == nullptr || functorFactory == nullptr || collatorFactory == nullptr) {
        ThrowSEInvalidArgument(kSourceUnit, __LINE__);
    }
    Support::AutoPtr<DSIExtBinaryFunctor> functor =
        functorFactory->CreateComparisonFunctor(operatorCode, *type, collation, collatorFactory);
    if (!functor) {
        return nullptr;
    }
    return Support::AutoPtr<ETComparison>(
        new ETComparison(operatorCode, type, std::move(left), std::move(right), std::move(functor)));
}

}  // namespace Orvex::SQLEngine
