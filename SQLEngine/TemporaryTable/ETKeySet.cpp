#include "SQLEngine/TemporaryTable/ETKeySet.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorByType.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETKeySetUnit = "TemporaryTable\\ETKeySet";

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
                comparator = MakeCellComparatorByType(*column.m_type, column.m_collation, *collators);
            }
            if (!comparator) {
                throw SESqlErrorException(
                    SESqlError(SESqlErrorId::InvalidSqlDataType),
                    {Support::NumberConverter::ConvertInt32ToWString(column.m_type->GetSqlType()),
                     Support::orvex_wstring(kETKeySetUnit),
                     Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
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
