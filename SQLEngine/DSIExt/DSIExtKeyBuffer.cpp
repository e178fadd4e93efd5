#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"

#include <vector>

#include "SQLEngine/DSIExt/DSIExtAttachedKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtFixedLengthKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"
#include "SQLEngine/TemporaryTable/ETFixedSizeTypeDispatch.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

// Indexes hand these values over as their structures' bytes, so a data engine reading them expects
// exactly these widths.
static_assert(sizeof(Support::TDWExactNumericType) == 38);
static_assert(sizeof(Support::TDWDate) == 6);
static_assert(sizeof(Support::TDWGuid) == 20);
static_assert(sizeof(Support::TDWTime) == 12);
static_assert(sizeof(Support::TDWTimestamp) == 16);
static_assert(sizeof(Support::TDWDayHourInterval) == 12);
static_assert(sizeof(Support::TDWDayMinuteInterval) == 16);
static_assert(sizeof(Support::TDWDaySecondInterval) == 24);
static_assert(sizeof(Support::TDWHourMinuteInterval) == 12);
static_assert(sizeof(Support::TDWHourSecondInterval) == 20);
static_assert(sizeof(Support::TDWMinuteSecondInterval) == 16);
static_assert(sizeof(Support::TDWSecondInterval) == 12);
static_assert(sizeof(Support::TDWSingleFieldInterval) == 8);
static_assert(sizeof(Support::TDWYearMonthInterval) == 12);

struct FixedKeyBufferMaker {
    template <class T>
    Support::AutoPtr<DSIExtKeyBuffer> Make() {
        return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtFixedLengthKeyBuffer<T>());
    }
    Support::AutoPtr<DSIExtKeyBuffer> Other() { return Support::AutoPtr<DSIExtKeyBuffer>(); }
};

Support::AutoPtr<DSIExtKeyBuffer> BytesKeyBuffer(bool copy) {
    if (copy) {
        return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtVarLengthKeyBuffer());
    }
    return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtAttachedKeyBuffer());
}

}  // namespace

Support::AutoPtr<DSIExtKeyBuffer> CreateKeyBuffer(const Support::SqlTypeMetadata& column, bool copy) {
    if (column.GetTypeVariant() != 0) {
        return BytesKeyBuffer(copy);
    }
    const int16_t type = column.GetSqlType();
    switch (type) {
    case 1:
    case 12:
    case -1:
    case -8:
    case -9:
    case -10:
    case -2:
    case -3:
    case -4:
        return BytesKeyBuffer(copy);
    default:
        break;
    }
    FixedKeyBufferMaker maker;
    Support::AutoPtr<DSIExtKeyBuffer> fixed = DispatchFixedSizeType(type, column.IsUnsigned(), maker);
    if (!fixed) {
        throw Support::SupportException(Support::SupportError(Support::SE_SQL_TYPE_NOT_SUPPORTED),
                                        std::vector<Support::orvex_wstring>{
                                            Support::SqlDataTypeUtilities::GetInstance().GetTypeName(type),
                                            Support::NumberConverter::ConvertInt16ToWString(type)});
    }
    return fixed;
}

}  // namespace Orvex::SQLEngine
