// DSIExtIndexMetadataList: an ordered, owning list of index descriptions with unique names.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtIndexMetadataList : public IIndexMetadataList {
public:
    using Entries = std::vector<Support::AutoPtr<IIndexMetadata>>;

    explicit DSIExtIndexMetadataList(bool caseSensitive);
    // Takes the entries over; io_entries is left empty.
    DSIExtIndexMetadataList(Entries& io_entries, bool caseSensitive);
    ~DSIExtIndexMetadataList() override;

    IIndexMetadata* FindIndex(const Support::orvex_wstring& name) override;
    IIndexMetadata* GetIndex(uint64_t position) override;
    uint64_t GetIndexCount() override;

    // The list takes the entry over even when it refuses it (null, or a name already present).
    void AddIndex(Support::AutoPtr<IIndexMetadata> entry);
    bool FindIndexPosition(const Support::orvex_wstring& name, uint64_t& out_position);
    // The entry leaves the list; later entries keep their order.
    Support::AutoPtr<IIndexMetadata> RemoveIndex(uint64_t position);
    // Empty when no entry has that name.
    Support::AutoPtr<IIndexMetadata> RemoveIndex(const Support::orvex_wstring& name);

private:
    Entries m_entries;
    bool m_caseSensitive;
};

}  // namespace Orvex::SQLEngine
