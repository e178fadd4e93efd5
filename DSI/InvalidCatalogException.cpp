#include "DSI/InvalidCatalogException.h"

namespace Orvex::DSI {

using Support::ErrorException;
using Support::orvex_wstring;

InvalidCatalogException::InvalidCatalogException(int32_t componentId, const orvex_wstring& messageKey)
    : ErrorException(DIAG_INVALID_CATALOG_NAME, componentId, messageKey) {}

InvalidCatalogException::InvalidCatalogException(int32_t componentId, const orvex_wstring& messageKey,
                                                 const std::vector<orvex_wstring>& messageParams)
    : ErrorException(DIAG_INVALID_CATALOG_NAME, componentId, messageKey, messageParams) {}

InvalidCatalogException::InvalidCatalogException(Text, int32_t nativeErrorCode,
                                                 const orvex_wstring& messageText)
    : ErrorException(ErrorException::PreformattedMessage{}, DIAG_INVALID_CATALOG_NAME, nativeErrorCode,
                     messageText) {}

InvalidCatalogException::~InvalidCatalogException() = default;

}  // namespace Orvex::DSI
