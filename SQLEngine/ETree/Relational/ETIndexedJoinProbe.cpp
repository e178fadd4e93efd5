#include "SQLEngine/ETree/Relational/ETIndexedJoinProbe.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETIndexedJoinProbeUnit = "ETree\\Relational\\ETIndexedJoinProbe";

}  // namespace

bool ETIndexedJoinProbe::HaveSameKeyLayout(const Support::SqlTypeMetadata& probe,
                                           const Support::SqlTypeMetadata& indexed) {
    if (probe.IsCharacter() && indexed.IsCharacter()) {
        return probe.IsWideCharacter() == indexed.IsWideCharacter();
    }
    if (probe.IsBinary() && indexed.IsBinary()) {
        return true;
    }
    return probe.GetTDWType() == indexed.GetTDWType();
}

ETIndexedJoinProbe::ETIndexedJoinProbe(ETRelationalExpr* inner, const std::vector<ETValueExpr*>& keys,
                                       const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                       int32_t seekType)
    : m_inner(dynamic_cast<ETIndexedResult*>(inner)), m_keys(keys), m_seekType(ET_SEEK_EQUAL) {
    if (m_inner == nullptr || keys.empty() || keys.size() != keyTypes.size()) {
        ThrowSEInvalidArgument(kETIndexedJoinProbeUnit, __LINE__);
    }
    switch (seekType) {
    case ET_SEEK_FIRST_NOT_NULL:
    case ET_SEEK_EQUAL:
    case ET_SEEK_GREATER:
    case ET_SEEK_GREATER_OR_EQUAL:
        m_seekType = static_cast<ETIndexSeekType>(seekType);
        break;
    default:
        ThrowSEInvalidArgument(kETIndexedJoinProbeUnit, __LINE__);
    }
    m_keyRequests.reserve(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] == nullptr || keyTypes[k] == nullptr) {
            ThrowSEInvalidArgument(kETIndexedJoinProbeUnit, __LINE__);
        }
        // Probes are whole values, long ones too: a probe cut short would end an equality walk before
        // the rows of its full value.
        m_keyRequests.emplace_back(keyTypes[k], true);
        m_keyRequests.back().SetMaxSize(-1);
    }
}

ETIndexedJoinProbe::~ETIndexedJoinProbe() = default;

void ETIndexedJoinProbe::CheckKeys() const {
    const std::vector<Support::SqlTypeMetadata*>& indexed = m_inner->GetKeyTypes();
    if (indexed.size() != m_keyRequests.size()) {
        ThrowSEInvalidArgument(kETIndexedJoinProbeUnit, __LINE__);
    }
    for (size_t k = 0; k < indexed.size(); ++k) {
        if (!HaveSameKeyLayout(*m_keyRequests[k].GetMetadata(), *indexed[k])) {
            ThrowSEInvalidArgument(kETIndexedJoinProbeUnit, __LINE__);
        }
    }
}

bool ETIndexedJoinProbe::ReadProbe() {
    const auto count = static_cast<uint16_t>(m_keys.size());
    if (!m_probe) {
        m_probe.reset(new ETIndexKey(count));
    }
    for (uint16_t k = 0; k < count; ++k) {
        const DSIExtKeySegment key = ETIndexedResult::ReadWholeKey(*m_keys[k], m_keyRequests[k], m_keyBytes);
        if (key.m_data == nullptr) {
            return false;
        }
        m_probe->SetSegment(k, key.m_data, static_cast<uint32_t>(key.m_length));
    }
    return true;
}

bool ETIndexedJoinProbe::Seek() {
    return Matched(ReadProbe() && m_inner->Seek(m_probe.get(), m_seekType) && IsWithinProbe());
}

bool ETIndexedJoinProbe::Next(ETMoveRequest& request) {
    return Matched(m_inner->Move(request) && IsWithinProbe());
}

bool ETIndexedJoinProbe::Matched(bool hasRow) {
    // Columns above the join read the indexed input itself, so an unmatched probe must leave it
    // without a row: an outer join's padded row then reads NULL there, never the row last passed.
    if (!hasRow) {
        m_inner->ForgetCurrentRow();
    }
    return hasRow;
}

bool ETIndexedJoinProbe::IsWithinProbe() {
    // While the first probe is answered during the copy, only its own rows come.
    if (!m_inner->IsFullyLoaded()) {
        return true;
    }
    switch (m_seekType) {
    case ET_SEEK_EQUAL:
        return m_inner->CompareCurrentKey(*m_probe) == 0;
    case ET_SEEK_FIRST_NOT_NULL:
        // The inner key must lie below the probe (or not above it): past it no row can match.
        return m_inner->CompareCurrentKey(*m_probe) <= 0;
    default:
        return true;
    }
}

}  // namespace Orvex::SQLEngine
