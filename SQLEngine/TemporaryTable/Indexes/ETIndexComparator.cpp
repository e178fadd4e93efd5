#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"

#include <cassert>
#include <cstring>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorByType.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETIndexComparatorUnit = "TemporaryTable\\Indexes\\ETIndexComparator";

template <class T>
int32_t CompareIndexedIntegers(const void* left, const void* right) {
    T l;
    T r;
    std::memcpy(&l, left, sizeof(T));
    std::memcpy(&r, right, sizeof(T));
    return static_cast<int32_t>(r < l) - static_cast<int32_t>(l < r);
}

}  // namespace

ETIndexComparator::ColumnKind ETIndexComparator::KindOf(const Support::SqlTypeMetadata& type) {
    const bool isUnsigned = type.IsUnsigned();
    switch (type.GetSqlType()) {
    case 5:
        return isUnsigned ? COLUMN_UINT16 : COLUMN_INT16;
    case 4:
        return isUnsigned ? COLUMN_UINT32 : COLUMN_INT32;
    case -5:
        return isUnsigned ? COLUMN_UINT64 : COLUMN_INT64;
    default:
        return COLUMN_BY_COMPARATOR;
    }
}

ETIndexComparator::ETIndexComparator(const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                     const std::vector<const DSI::DSICollation*>& collations,
                                     DSIExtCustomBehaviorProvider* provider) {
    if (provider == nullptr || keyTypes.size() != collations.size() || keyTypes.size() > UINT16_MAX) {
        ThrowSEInvalidArgument(kETIndexComparatorUnit, __LINE__);
    }
    Support::AutoPtr<ICollatorFactory> defaultCollators;
    ICollatorFactory* collators = provider->GetCollatorFactory();
    if (collators == nullptr) {
        defaultCollators.reset(new DSIExtCollatorFactory());
        collators = defaultCollators.get();
    }
    ICellComparatorFactory* factory = provider->GetCellComparatorFactory();
    const DSI::DSICollation noCollation;
    m_comparators.reserve(keyTypes.size());
    m_kinds.reserve(keyTypes.size());
    try {
        for (size_t i = 0; i < keyTypes.size(); ++i) {
            const Support::SqlTypeMetadata* type = keyTypes[i];
            if (type == nullptr) {
                ThrowSEInvalidArgument(kETIndexComparatorUnit, __LINE__);
            }
            Support::AutoPtr<ICellComparator> comparator;
            if (factory != nullptr) {
                comparator = factory->CreateCellComparator(*type);
            }
            // A data source's own comparator is always asked.
            const ColumnKind kind = comparator ? COLUMN_BY_COMPARATOR : KindOf(*type);
            if (!comparator) {
                comparator = MakeCellComparatorByType(
                    *type, collations[i] != nullptr ? *collations[i] : noCollation, *collators);
            }
            if (!comparator) {
                throw SESqlErrorException(
                    SESqlError(SESqlErrorId::InvalidSqlDataType),
                    {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(type->GetSqlType()),
                     Support::orvex_wstring(kETIndexComparatorUnit), Support::orvex_wstring(u"341")});
            }
            m_kinds.push_back(kind);
            m_comparators.push_back(comparator.get());
            comparator.release();
        }
        m_isSingleInteger = m_kinds.size() == 1 && m_kinds[0] == COLUMN_INT32;
    } catch (...) {
        for (ICellComparator* comparator : m_comparators) {
            delete comparator;
        }
        throw;
    }
}

ETIndexComparator::~ETIndexComparator() {
    for (ICellComparator* comparator : m_comparators) {
        delete comparator;
    }
}

int32_t ETIndexComparator::CompareColumns(const ETIndexKey& left, const ETIndexKey& right) const {
    const DSIExtKeySegment* a = left.GetSegments();
    const DSIExtKeySegment* b = right.GetSegments();
    assert(left.GetSegmentCount() == m_comparators.size() && right.GetSegmentCount() == m_comparators.size());
    const size_t count = m_kinds.size();
    for (size_t i = 0; i < count; ++i) {
        const void* l = a[i].m_data;
        const void* r = b[i].m_data;
        if (l == nullptr || r == nullptr) {
            // NULL first; two NULLs are equal.
            const int32_t nulls = static_cast<int32_t>(r == nullptr) - static_cast<int32_t>(l == nullptr);
            if (nulls != 0) {
                return nulls;
            }
            continue;
        }
        int32_t result = 0;
        switch (m_kinds[i]) {
        case COLUMN_INT16:
            result = CompareIndexedIntegers<int16_t>(l, r);
            break;
        case COLUMN_UINT16:
            result = CompareIndexedIntegers<uint16_t>(l, r);
            break;
        case COLUMN_INT32:
            result = CompareIndexedIntegers<int32_t>(l, r);
            break;
        case COLUMN_UINT32:
            result = CompareIndexedIntegers<uint32_t>(l, r);
            break;
        case COLUMN_INT64:
            result = CompareIndexedIntegers<int64_t>(l, r);
            break;
        case COLUMN_UINT64:
            result = CompareIndexedIntegers<uint64_t>(l, r);
            break;
        default:
            result = m_comparators[i]->Compare(l, static_cast<uint32_t>(a[i].m_length), r,
                                               static_cast<uint32_t>(b[i].m_length));
            break;
        }
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

}  // namespace Orvex::SQLEngine
