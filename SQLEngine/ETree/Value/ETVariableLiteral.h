// ETVariableLiteral: a character or binary constant, whose length varies; delivered in pieces when the
// reader asks for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SQLEngine/ETree/Value/ETLiteral.h"
#include "Support/EncodingType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class ETVariableLiteral : public ETLiteral {
public:
    // A character constant; written into each cell in the cell's encoding.
    explicit ETVariableLiteral(const Support::orvex_wstring& text);
    // A binary constant of these bytes.
    explicit ETVariableLiteral(std::vector<uint8_t> bytes);

    // The class name only: the value never reaches a tree log.
    Support::orvex_wstring GetLogString() const override;
    // From the request's offset, at most its maximum size bytes; true when more remains.
    bool RetrieveData(ETDataRequest& request) override;

private:
    Support::orvex_wstring m_text;
    // The text in the encoding of the last narrow cell it was read into, made once: a literal is read
    // into the same kind of cell for every row.
    std::string m_encoded;
    Support::EncodingType m_encodedAs = 0;
    bool m_isEncoded = false;
    std::vector<uint8_t> m_bytes;
    bool m_isBinary;
};

}  // namespace Orvex::SQLEngine
