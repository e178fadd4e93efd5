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

using Kind = ETComparisonFactory::CellKind;

struct ComparisonTypeRow {
    int16_t sqlType;
    Kind signedKind;
    Kind unsignedKind;
};

// Sorted by code. The ODBC 2 date and time codes share the cells of their ODBC 3 forms; the five
// single-field intervals share one cell, SECOND has its own.
constexpr ComparisonTypeRow kComparisonTypes[] = {
    {-11, Kind::Guid, Kind::Guid},
    {-10, Kind::Character, Kind::Character},
    {-9, Kind::Character, Kind::Character},
    {-8, Kind::Character, Kind::Character},
    {-7, Kind::UInt8, Kind::UInt8},
    {-6, Kind::Int8, Kind::UInt8},
    {-5, Kind::Int64, Kind::UInt64},
    {-4, Kind::Binary, Kind::Binary},
    {-3, Kind::Binary, Kind::Binary},
    {-2, Kind::Binary, Kind::Binary},
    {-1, Kind::Character, Kind::Character},
    {1, Kind::Character, Kind::Character},
    {2, Kind::ExactNumeric, Kind::ExactNumeric},
    {3, Kind::ExactNumeric, Kind::ExactNumeric},
    {4, Kind::Int32, Kind::UInt32},
    {5, Kind::Int16, Kind::UInt16},
    {6, Kind::Double, Kind::Double},
    {7, Kind::Float, Kind::Float},
    {8, Kind::Double, Kind::Double},
    {9, Kind::Date, Kind::Date},
    {10, Kind::Time, Kind::Time},
    {11, Kind::Timestamp, Kind::Timestamp},
    {12, Kind::Character, Kind::Character},
    {91, Kind::Date, Kind::Date},
    {92, Kind::Time, Kind::Time},
    {93, Kind::Timestamp, Kind::Timestamp},
    {101, Kind::SingleFieldInterval, Kind::SingleFieldInterval},
    {102, Kind::SingleFieldInterval, Kind::SingleFieldInterval},
    {103, Kind::SingleFieldInterval, Kind::SingleFieldInterval},
    {104, Kind::SingleFieldInterval, Kind::SingleFieldInterval},
    {105, Kind::SingleFieldInterval, Kind::SingleFieldInterval},
    {106, Kind::SecondInterval, Kind::SecondInterval},
    {107, Kind::YearMonthInterval, Kind::YearMonthInterval},
    {108, Kind::DayHourInterval, Kind::DayHourInterval},
    {109, Kind::DayMinuteInterval, Kind::DayMinuteInterval},
    {110, Kind::DaySecondInterval, Kind::DaySecondInterval},
    {111, Kind::HourMinuteInterval, Kind::HourMinuteInterval},
    {112, Kind::HourSecondInterval, Kind::HourSecondInterval},
    {113, Kind::MinuteSecondInterval, Kind::MinuteSecondInterval},
};
static_assert(sizeof(kComparisonTypes) / sizeof(kComparisonTypes[0]) == 39);

}  // namespace

ETComparisonFactory::CellKind ETComparisonFactory::GetCellKind(int16_t sqlType, bool isUnsigned) {
    for (const ComparisonTypeRow& row : kComparisonTypes) {
        if (row.sqlType == sqlType) {
            return isUnsigned ? row.unsignedKind : row.signedKind;
        }
    }
    return Kind::Unknown;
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
    case Kind::Character: {
        if (collation == nullptr) {
            ThrowSEInvalidArgument(kSourceUnit, __LINE__);
        }
        Support::SharedPtr<ICollator> collator =
            collatorFactory->CreateCollator(*collation, type->GetEncoding());
        return MakeNewCharComparison(operatorCode, type, std::move(left), std::move(right),
                                     std::move(collator), nullAsEmpty);
    }
    case Kind::UInt8:
        return MakeNewComparisonT<uint8_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Int8:
        return MakeNewComparisonT<int8_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::UInt16:
        return MakeNewComparisonT<uint16_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Int16:
        return MakeNewComparisonT<int16_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::UInt32:
        return MakeNewComparisonT<uint32_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Int32:
        return MakeNewComparisonT<int32_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::UInt64:
        return MakeNewComparisonT<uint64_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Int64:
        return MakeNewComparisonT<int64_t>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Double:
        return MakeNewComparisonT<double>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Float:
        return MakeNewComparisonT<float>(operatorCode, type, std::move(left), std::move(right));
    case Kind::ExactNumeric:
        return MakeNewComparisonT<Support::TDWExactNumericType>(operatorCode, type, std::move(left),
                                                                std::move(right));
    case Kind::Date:
        return MakeNewComparisonT<Support::TDWDate>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Time:
        return MakeNewComparisonT<Support::TDWTime>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Timestamp:
        return MakeNewComparisonT<Support::TDWTimestamp>(operatorCode, type, std::move(left),
                                                         std::move(right));
    case Kind::SingleFieldInterval:
        return MakeNewComparisonT<Support::TDWSingleFieldInterval>(operatorCode, type, std::move(left),
                                                                   std::move(right));
    case Kind::DayHourInterval:
        return MakeNewComparisonT<Support::TDWDayHourInterval>(operatorCode, type, std::move(left),
                                                               std::move(right));
    case Kind::DayMinuteInterval:
        return MakeNewComparisonT<Support::TDWDayMinuteInterval>(operatorCode, type, std::move(left),
                                                                 std::move(right));
    case Kind::DaySecondInterval:
        return MakeNewComparisonT<Support::TDWDaySecondInterval>(operatorCode, type, std::move(left),
                                                                 std::move(right));
    case Kind::HourMinuteInterval:
        return MakeNewComparisonT<Support::TDWHourMinuteInterval>(operatorCode, type, std::move(left),
                                                                  std::move(right));
    case Kind::HourSecondInterval:
        return MakeNewComparisonT<Support::TDWHourSecondInterval>(operatorCode, type, std::move(left),
                                                                  std::move(right));
    case Kind::MinuteSecondInterval:
        return MakeNewComparisonT<Support::TDWMinuteSecondInterval>(operatorCode, type, std::move(left),
                                                                    std::move(right));
    case Kind::SecondInterval:
        return MakeNewComparisonT<Support::TDWSecondInterval>(operatorCode, type, std::move(left),
                                                              std::move(right));
    case Kind::YearMonthInterval:
        return MakeNewComparisonT<Support::TDWYearMonthInterval>(operatorCode, type, std::move(left),
                                                                 std::move(right));
    case Kind::Guid:
        return MakeNewComparisonT<Support::TDWGuid>(operatorCode, type, std::move(left), std::move(right));
    case Kind::Binary:
        ThrowSEInvalidOperation("MakeNewComparison", kSourceUnit, __LINE__);
    case Kind::Unknown:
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
