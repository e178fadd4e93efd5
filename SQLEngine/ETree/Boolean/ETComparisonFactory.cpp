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
    switch (GetCellKind(type->GetSqlType(), type->IsUnsigned())) {
    case ComparisonCellKind::Character: {
        if (collation == nullptr) {
            ThrowSEInvalidArgument(kSourceUnit, __LINE__);
        }
        Support::SharedPtr<ICollator> collator =
            collatorFactory->CreateCollator(*collation, type->GetEncoding());
        return MakeNewCharComparison(operatorCode, type, std::move(left), std::move(right),
                                     std::move(collator), nullAsEmpty);
    }
    case ComparisonCellKind::UInt8:
        return MakeNewComparisonT<uint8_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Int8:
        return MakeNewComparisonT<int8_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::UInt16:
        return MakeNewComparisonT<uint16_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Int16:
        return MakeNewComparisonT<int16_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::UInt32:
        return MakeNewComparisonT<uint32_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Int32:
        return MakeNewComparisonT<int32_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::UInt64:
        return MakeNewComparisonT<uint64_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Int64:
        return MakeNewComparisonT<int64_t>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Double:
        return MakeNewComparisonT<double>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Float:
        return MakeNewComparisonT<float>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::ExactNumeric:
        return MakeNewComparisonT<Support::TDWExactNumericType>(operatorCode, type, std::move(left),
                                                                std::move(right));
    case ComparisonCellKind::Date:
        return MakeNewComparisonT<Support::TDWDate>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Time:
        return MakeNewComparisonT<Support::TDWTime>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Timestamp:
        return MakeNewComparisonT<Support::TDWTimestamp>(operatorCode, type, std::move(left),
                                                         std::move(right));
    case ComparisonCellKind::SingleFieldInterval:
        return MakeNewComparisonT<Support::TDWSingleFieldInterval>(operatorCode, type, std::move(left),
                                                                   std::move(right));
    case ComparisonCellKind::DayHourInterval:
        return MakeNewComparisonT<Support::TDWDayHourInterval>(operatorCode, type, std::move(left),
                                                               std::move(right));
    case ComparisonCellKind::DayMinuteInterval:
        return MakeNewComparisonT<Support::TDWDayMinuteInterval>(operatorCode, type, std::move(left),
                                                                 std::move(right));
    case ComparisonCellKind::DaySecondInterval:
        return MakeNewComparisonT<Support::TDWDaySecondInterval>(operatorCode, type, std::move(left),
                                                                 std::move(right));
    case ComparisonCellKind::HourMinuteInterval:
        return MakeNewComparisonT<Support::TDWHourMinuteInterval>(operatorCode, type, std::move(left),
                                                                  std::move(right));
    case ComparisonCellKind::HourSecondInterval:
        return MakeNewComparisonT<Support::TDWHourSecondInterval>(operatorCode, type, std::move(left),
                                                                  std::move(right));
    case ComparisonCellKind::MinuteSecondInterval:
        return MakeNewComparisonT<Support::TDWMinuteSecondInterval>(operatorCode, type, std::move(left),
                                                                    std::move(right));
    case ComparisonCellKind::SecondInterval:
        return MakeNewComparisonT<Support::TDWSecondInterval>(operatorCode, type, std::move(left),
                                                              std::move(right));
    case ComparisonCellKind::YearMonthInterval:
        return MakeNewComparisonT<Support::TDWYearMonthInterval>(operatorCode, type, std::move(left),
                                                                 std::move(right));
    case ComparisonCellKind::Guid:
        return MakeNewComparisonT<Support::TDWGuid>(operatorCode, type, std::move(left), std::move(right));
    case ComparisonCellKind::Binary:
        ThrowSEInvalidOperation("MakeNewComparison", kSourceUnit, __LINE__);
    case ComparisonCellKind::Unknown:
        break;
    }
    throw SESqlErrorException(
        SESqlError(SESqlErrorId::InvalidSqlDataType),
        {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(type->GetSqlType()),
         Support::orvex_wstring(kSourceUnit), Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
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
