#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kDSIExtIndexMetadataListUnit = "DSIExtIndexMetadataList";

}  // namespace

DSIExtIndexMetadataList::DSIExtIndexMetadataList(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

DSIExtIndexMetadataList::DSIExtIndexMetadataList(Entries& io_entries, bool caseSensitive)
    : m_entries(std::move(io_entries)), m_caseSensitive(caseSensitive) {
    io_entries.clear();
}

DSIExtIndexMetadataList::~DSIExtIndexMetadataList() = default;

IIndexMetadata* DSIExtIndexMetadataList::FindIndex(const Support::orvex_wstring& name) {
    uint64_t position = 0;
    return FindIndexPosition(name, position) ? m_entries[position].get() : nullptr;
}

IIndexMetadata* DSIExtIndexMetadataList::GetIndex(uint64_t position) {
    if (position >= m_entries.size()) {
        ThrowSEInvalidArgument(kDSIExtIndexMetadataListUnit, 54);
    }
    return m_entries[position].get();
}

uint64_t DSIExtIndexMetadataList::GetIndexCount() {
    return m_entries.size();
}

void DSIExtIndexMetadataList::AddIndex(Support::AutoPtr<IIndexMetadata> entry) {
    if (!entry) {
        ThrowSEInvalidArgument(kDSIExtIndexMetadataListUnit, 38);
    }
    uint64_t position = 0;
    if (FindIndexPosition(entry->GetName(), position)) {
        ThrowSEInvalidArgument(kDSIExtIndexMetadataListUnit, 43);
    }
    m_entries.push_back(std::move(entry));
}

bool DSIExtIndexMetadataList::FindIndexPosition(const Support::orvex_wstring& name, uint64_t& out_position) {
    for (uint64_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->GetName().IsEqual(name, m_caseSensitive)) {
            out_position = i;
            return true;
        }
    }
    return false;
}

Support::AutoPtr<IIndexMetadata> DSIExtIndexMetadataList::RemoveIndex(uint64_t position) {
    if (position >= m_entries.size()) {
        ThrowSEInvalidArgument(kDSIExtIndexMetadataListUnit, 97);
    }
    Support::AutoPtr<IIndexMetadata> entry = std::move(m_entries[position]);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
    return entry;
}

Support::AutoPtr<IIndexMetadata> DSIExtIndexMetadataList::RemoveIndex(const Support::orvex_wstring& name) {
    uint64_t position = 0;
    if (!FindIndexPosition(name, position)) {
        return Support::AutoPtr<IIndexMetadata>();
    }
    return RemoveIndex(position);
}

}  // namespace Orvex::SQLEngine
