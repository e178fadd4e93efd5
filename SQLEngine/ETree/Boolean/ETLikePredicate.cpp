#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "DSI/MatchLikePattern.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETLikePredicateUnit = "ETree\\Boolean\\ETLikePredicate";

bool LikeCellIsNullOrEmpty(const ETDataRequest& request) {
    const Support::SqlData* data = request.GetSqlData();
    return data->IsNull() || data->GetLength() == 0;
}

}  // namespace

ETLikePredicate::ETLikePredicate(Support::SqlTypeMetadata* metadata, bool emptyIsNull,
                                 Support::SharedPtr<ETValueExpr> value,
                                 Support::SharedPtr<ETValueExpr> pattern,
                                 Support::SharedPtr<ETValueExpr> escape)
    : ETBinaryExprT(std::move(value), std::move(pattern)),
      m_escape(std::move(escape)),
      m_emptyIsNull(emptyIsNull) {
    m_valueRequest.SetMetadata(metadata, true);
    m_valueRequest.SetMaxSize(-1);
    m_patternRequest.SetMetadata(metadata, true);
    m_patternRequest.SetMaxSize(-1);
    if (m_escape) {
        m_escapeRequest.SetSqlType(1, metadata->IsUnsigned());
        m_escapeRequest.SetMaxSize(-1);
    }
}

void ETLikePredicate::Accept(ETNodeVisitor& visitor) {
    visitor.VisitLikePredicate(this);
}

uint64_t ETLikePredicate::GetNumChildren() const {
    return m_escape ? 3 : 2;
}

ETNode* ETLikePredicate::GetChild(uint64_t index) {
    if (index == 2 && m_escape) {
        return m_escape.Get();
    }
    return ETBinaryExprT::GetChild(index);
}

Support::orvex_wstring ETLikePredicate::GetLogString() const {
    return u"ETLikePredicate";
}

void ETLikePredicate::Open() {
    GetLeftOperand()->Open();
    GetRightOperand()->Open();
    if (m_escape) {
        m_escape->Open();
    }
}

void ETLikePredicate::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
    if (m_escape) {
        m_escape->Close();
    }
}

bool ETLikePredicate::IsOpen() const {
    return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen() && (!m_escape || m_escape->IsOpen());
}

void ETLikePredicate::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
    if (m_escape) {
        m_escape->Reset();
    }
}

ETBoolean ETLikePredicate::Evaluate() {
    m_valueRequest.ResetCell();
    m_patternRequest.ResetCell();
    GetLeftOperand()->RetrieveData(m_valueRequest);
    GetRightOperand()->RetrieveData(m_patternRequest);
    const char16_t* escape = nullptr;
    if (m_escape) {
        m_escapeRequest.ResetCell();
        m_escape->RetrieveData(m_escapeRequest);
        if (m_escapeRequest.GetSqlData()->IsNull()) {
            return ET_UNKNOWN;
        }
        Decode(m_escapeRequest, m_escapeText);
        if (m_escapeText.size() != 1) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidEscapeChar),
                                      {Support::orvex_wstring(m_escapeText)});
        }
        escape = m_escapeText.c_str();
    }
    if (m_emptyIsNull && LikeCellIsNullOrEmpty(m_valueRequest) && LikeCellIsNullOrEmpty(m_patternRequest)) {
        return ET_TRUE;
    }
    if (m_valueRequest.GetSqlData()->IsNull() || m_patternRequest.GetSqlData()->IsNull()) {
        return ET_UNKNOWN;
    }
    Decode(m_valueRequest, m_valueText);
    Decode(m_patternRequest, m_patternText);
    return DSI::MatchLikePatternW(m_valueText.c_str(), m_patternText.c_str(), escape) ? ET_TRUE : ET_FALSE;
}

void ETLikePredicate::Decode(ETDataRequest& request, std::u16string& text) {
    Support::SqlData* data = request.GetSqlData();
    const uint32_t length = data->GetLength();
    const Support::EncodingType encoding = data->GetMetadata()->GetEncoding();
    const auto* bytes = static_cast<const uint8_t*>(data->GetBuffer());
    // UTF-16LE and ASCII-only UTF-8 are widened in place, so the common rows allocate nothing once the
    // buffer has grown; everything else goes through the converter.
    if (encoding == Support::ENC_UTF16_LE) {
        text.resize(length / sizeof(char16_t));
        if (!text.empty()) {
            std::memcpy(text.data(), bytes, text.size() * sizeof(char16_t));
        }
        return;
    }
    if (encoding == Support::ENC_UTF8 &&
        std::all_of(bytes, bytes + length, [](uint8_t b) { return b < 0x80; })) {
        text.assign(bytes, bytes + length);
        return;
    }
    text.clear();
    if (length == 0) {
        return;
    }
    const Support::orvex_wstring decoded(bytes, static_cast<int32_t>(length), encoding);
    text.assign(decoded.GetConstBuffer(), static_cast<size_t>(decoded.GetLength()));
}

}  // namespace Orvex::SQLEngine
