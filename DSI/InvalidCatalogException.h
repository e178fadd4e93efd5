// InvalidCatalogException: a catalog name the data source refuses (3D000).
#pragma once

#include <cstdint>
#include <vector>

#include "Support/ErrorException.h"

namespace Orvex::DSI {

constexpr Support::DiagState DIAG_INVALID_CATALOG_NAME = static_cast<Support::DiagState>(50);

class InvalidCatalogException : public Support::ErrorException {
public:
    InvalidCatalogException(int32_t componentId, const Support::orvex_wstring& messageKey);
    InvalidCatalogException(int32_t componentId, const Support::orvex_wstring& messageKey,
                            const std::vector<Support::orvex_wstring>& messageParams);
    // A finished text, never looked up.
    struct Text {};
    InvalidCatalogException(Text, int32_t nativeErrorCode, const Support::orvex_wstring& messageText);
    ~InvalidCatalogException() override;
};

}  // namespace Orvex::DSI
