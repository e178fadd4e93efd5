#include "SQLEngine/Parser/PSParserException.h"

namespace Orvex::SQLEngine {

namespace {
// Reported as SQLSTATE 42000.
constexpr Support::DiagState kSyntaxErrorOrAccessViolation = Support::DiagState(55);
}  // namespace

PSParserException::PSParserException(const PSParseErrorRecord& record,
                                     const Support::orvex_wstring& messageKey,
                                     const std::vector<Support::orvex_wstring>& messageParams)
    : SESqlEngineException(kSyntaxErrorOrAccessViolation, messageKey, messageParams, -1, -1),
      m_record(record) {}

PSParserException::PSParserException(const PSParseErrorRecord& record,
                                     const Support::orvex_wstring& messageKey)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, messageKey, -1, -1), m_record(record) {}

PSParserException::~PSParserException() = default;

}  // namespace Orvex::SQLEngine
