// PSParserException: a statement the parser cannot accept, with a copy of the parse-error record.
#pragma once

#include <vector>

#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/Parser/PSParseErrorRecord.h"

namespace Orvex::SQLEngine {

class PSParserException : public SESqlEngineException {
public:
    // A syntax error (42000).
    PSParserException(const PSParseErrorRecord& record, const Support::orvex_wstring& messageKey,
                      const std::vector<Support::orvex_wstring>& messageParams);
    // A general error (HY000).
    PSParserException(const PSParseErrorRecord& record, const Support::orvex_wstring& messageKey);
    ~PSParserException() override;

    // The copy taken at construction: valid after the builder is gone.
    const PSParseErrorRecord& GetParseErrorRecord() const { return m_record; }

private:
    PSParseErrorRecord m_record;
};

}  // namespace Orvex::SQLEngine
