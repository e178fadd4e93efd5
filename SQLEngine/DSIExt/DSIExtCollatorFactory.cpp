#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtUnicodeCollator.h"

namespace Orvex::SQLEngine {

using Support::SharedPtr;

namespace {

constexpr int32_t kNoAnswer = -1;
constexpr int32_t kBinaryCollationId = 0;

}  // namespace

int32_t DSIExtCollatorFactory::GetCollationId(const DSI::DSICollation& collation) {
    const int32_t id = GetCustomCollationId(collation);
    return id == kNoAnswer ? kBinaryCollationId : id;
}

int32_t DSIExtCollatorFactory::GetCollationIdForName(const Support::orvex_wstring& collationName) {
    const int32_t id = GetCustomCollationIdForName(collationName);
    if (id != kNoAnswer) {
        return id;
    }
    if (collationName.IsEqual(Support::orvex_wstring(u"BINARY"), false)) {
        return kBinaryCollationId;
    }
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidCollationName), {collationName});
}

SharedPtr<ICollator> DSIExtCollatorFactory::CreateCollator(const DSI::DSICollation& collation,
                                                           Support::EncodingType encoding) {
    SharedPtr<ICollator> custom = CreateCustomCollator(collation, encoding);
    if (custom) {
        return custom;
    }
    if (collation.m_collationKind != 0) {
        return SharedPtr<ICollator>(new DSIExtUnicodeCollator(collation, encoding));
    }
    return SharedPtr<ICollator>(new DSIExtCollator(encoding));
}

SharedPtr<ICollator> DSIExtCollatorFactory::CreateCustomCollator(const DSI::DSICollation&,
                                                                 Support::EncodingType) {
    return SharedPtr<ICollator>();
}

int32_t DSIExtCollatorFactory::GetCustomCollationId(const DSI::DSICollation&) {
    return kNoAnswer;
}

int32_t DSIExtCollatorFactory::GetCustomCollationIdForName(const Support::orvex_wstring&) {
    return kNoAnswer;
}

}  // namespace Orvex::SQLEngine
