// ETDdlStatement: the common shape of the CREATE and DROP TABLE and INDEX roots: no children, no row
// count, and the errors they raise about the object they name.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/SESqlErrorId.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtResultSet;
class IIndexMetadata;

// Each holds what the algebra tree settled, checks at each execution once more that the object does
// or does not exist, and leaves the work to the data engine (tables) or to the table's result
// (indexes).
class ETDdlStatement : public ETRowCountStatement {
public:
    uint64_t GetNumChildren() const override { return 0; }
    int64_t GetRowCount() override { return -1; }

protected:
    // The error about the named object: it exists already, or it is missing.
    [[noreturn]] static void ThrowDdlObjectError(SESqlErrorId id, const Support::orvex_wstring& name);
    // The table's index of the name, by the table's own rule for names; null for none.
    static IIndexMetadata* FindTableIndex(DSIExtResultSet& table, const Support::orvex_wstring& name);
};

}  // namespace Orvex::SQLEngine
