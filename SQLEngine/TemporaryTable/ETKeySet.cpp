#include "SQLEngine/TemporaryTable/ETKeySet.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/TemporaryTable/ETBinaryCellComparator.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorT.h"
#include "SQLEngine/TemporaryTable/ETCharCellComparator.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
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

constexpr const char* kETKeySetUnit = "TemporaryTable\\ETKeySet";

template <class T>
Support::AutoPtr<ICellComparator> Make() {
    return Support::AutoPtr<ICellComparator>(new ETCellComparatorT<T>());
}

template <class Signed, class Unsigned>
Support::AutoPtr<ICellComparator> MakeInteger(bool isUnsigned) {
    return isUnsigned ? Make<Unsigned>() : Make<Signed>();
}

Support::AutoPtr<ICellComparator> MakeByType(const Support::SqlTypeMetadata& type,
                                             const DSI::DSICollation& collation,
                                             ICollatorFactory& collators) {
    switch (type.GetSqlType()) {
    case -7:
        return Make<unsigned char>();
    case -6:
        return MakeInteger<signed char, unsigned char>(type.IsUnsigned());
    case 5:
        return MakeInteger<short, unsigned short>(type.IsUnsigned());
    case 4:
        return MakeInteger<int, unsigned int>(type.IsUnsigned());
    case -5:
        return MakeInteger<long long, unsigned long long>(type.IsUnsigned());
    case 7:
        return Make<float>();
    case 6:
    case 8:
        return Make<double>();
    case 2:
    case 3:
        return Make<Support::TDWExactNumericType>();
    case -11:
        return Make<Support::TDWGuid>();
    case 9:
    case 91:
        return Make<Support::TDWDate>();
    case 10:
    case 92:
        return Make<Support::TDWTime>();
    case 11:
    case 93:
        return Make<Support::TDWTimestamp>();
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
        return Make<Support::TDWSingleFieldInterval>();
    case 106:
        return Make<Support::TDWSecondInterval>();
    case 107:
        return Make<Support::TDWYearMonthInterval>();
    case 108:
        return Make<Support::TDWDayHourInterval>();
    case 109:
        return Make<Support::TDWDayMinuteInterval>();
    case 110:
        return Make<Support::TDWDaySecondInterval>();
    case 111:
        return Make<Support::TDWHourMinuteInterval>();
    case 112:
        return Make<Support::TDWHourSecondInterval>();
    case 113:
        return Make<Support::TDWMinuteSecondInterval>();
    case 1:
    case 12:
    case -1:
    case -8:
    case -9:
    case -10:
        return Support::AutoPtr<ICellComparator>(
            new ETCharCellComparator(collators.CreateCollator(collation, type.GetEncoding())));
    case -2:
    case -3:
    case -4:
        return Support::AutoPtr<ICellComparator>(new ETBinaryCellComparator());
    default:
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidSqlDataType),
                                  {Support::NumberConverter::ConvertInt32ToWString(type.GetSqlType()),
                                   Support::orvex_wstring(kETKeySetUnit),
                                   Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
    }
}

bool IsNullFirst(uint32_t nullCollation, bool isAscending) {
    switch (nullCollation) {
    case NULL_COLLATION_HIGH:
        return !isAscending;
    case NULL_COLLATION_LOW:
        return isAscending;
    case NULL_COLLATION_START:
        return true;
    default:
        return false;
    }
}

}  // namespace

ETKeySet::ETKeySet(const std::vector<ETKeyColumnInfo>& columns, DSIExtCustomBehaviorProvider* provider,
                   uint32_t nullCollation) {
    if (columns.empty()) {
        ThrowSEInvalidArgument(kETKeySetUnit, __LINE__);
    }
    if (nullCollation != NULL_COLLATION_HIGH && nullCollation != NULL_COLLATION_LOW &&
        nullCollation != NULL_COLLATION_START && nullCollation != NULL_COLLATION_END) {
        ThrowSEInvalidArgument(kETKeySetUnit, __LINE__);
    }
    Support::AutoPtr<ICollatorFactory> defaultCollators;
    ICollatorFactory* collators = provider != nullptr ? provider->GetCollatorFactory() : nullptr;
    if (collators == nullptr) {
        defaultCollators.reset(new DSIExtCollatorFactory());
        collators = defaultCollators.get();
    }
    ICellComparatorFactory* comparators =
        provider != nullptr ? provider->GetCellComparatorFactory() : nullptr;

    m_entries.reserve(columns.size());
    try {
        for (const ETKeyColumnInfo& column : columns) {
            if (column.m_type == nullptr) {
                ThrowSEInvalidArgument(kETKeySetUnit, __LINE__);
            }
            Support::AutoPtr<ICellComparator> comparator;
            if (comparators != nullptr) {
                comparator = comparators->CreateCellComparator(*column.m_type);
            }
            if (!comparator) {
                comparator = MakeByType(*column.m_type, column.m_collation, *collators);
            }
            const bool isVariable =
                column.m_type->IsBinary() || column.m_type->IsCharacter() || column.m_type->IsWideCharacter();
            m_entries.push_back(Entry{column.m_columnOffset, comparator.release(), isVariable, true,
                                      column.m_isAscending,
                                      IsNullFirst(nullCollation, column.m_isAscending)});
        }
    } catch (...) {
        for (Entry& entry : m_entries) {
            delete entry.m_comparator;
        }
        throw;
    }
}

ETKeySet::ETKeySet(ICellComparator* comparator, uint64_t columnOffset) {
    if (comparator == nullptr) {
        ThrowSEInvalidArgument(kETKeySetUnit, __LINE__);
    }
    m_entries.push_back(Entry{columnOffset, comparator, true, false, true, true});
}

ETKeySet::~ETKeySet() {
    for (Entry& entry : m_entries) {
        if (entry.m_ownsComparator) {
            delete entry.m_comparator;
        }
    }
}

uint32_t GetNullCollation(DSIExtDataEngineContext& context) {
    constexpr int32_t kNullCollationProperty = 89;
    const Support::AttributeData* value = context.GetConnectionProperty(kNullCollationProperty);
    return value != nullptr ? value->GetUInt32Value() : 0;
}

}  // namespace Orvex::SQLEngine
