#include "Driver/Retrieval/SORetrievalErrors.h"

#include <vector>

#include "Support/ErrorException.h"
#include "Support/NumberConversionInvalidDataException.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t kSORetrievalErrorsDriverComponentId = 100;

}  // namespace

void SOThrowRetrievalError(const char* in_key, std::initializer_list<Support::orvex_wstring> in_params) {
    if (in_params.size() == 0) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kSORetrievalErrorsDriverComponentId,
                                      Support::orvex_wstring(in_key));
    }
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kSORetrievalErrorsDriverComponentId,
                                  Support::orvex_wstring(in_key),
                                  std::vector<Support::orvex_wstring>(in_params));
}

void SOThrowTextIsNoNumber(const Support::NumberConversionInvalidDataException& in_error) {
    throw Support::ErrorException(Support::DIAG_INVALID_CHAR_VALUE_FOR_CAST, in_error.GetSourceComponentId(),
                                  in_error.GetMessageKeyOrText(), in_error.GetMessageParams());
}

}  // namespace Orvex::SparkODBC
