#include "SQLEngine/ETree/ETRowPieces.h"

#include "SQLEngine/ETree/Value/ETStringFns.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

bool ETRowPieces::IsPieceRead(const Support::SqlData& data, int64_t offset, int64_t maxSize) {
    if (offset <= 0 && maxSize < 0) {
        return false;
    }
    const Support::SqlTypeMetadata& type = *data.GetMetadata();
    return type.IsCharacter() || type.IsWideCharacter() || type.IsBinary();
}

bool ETRowPieces::Serve(uint16_t column, ETDataRequest& request, const WholeReader& read) {
    if (column >= m_kept.size()) {
        m_kept.resize(static_cast<std::size_t>(column) + 1);
    }
    Kept& kept = m_kept[column];
    Support::SqlData& target = *request.GetSqlData();
    // A value's first piece reads it anew: the reader may have moved the tree without a word (a new
    // execution).
    if (kept.row != m_row || request.GetOffset() <= 0) {
        if (kept.type != target.GetMetadata()) {
            kept.request.SetMetadata(target.GetMetadata(), true);
            kept.type = target.GetMetadata();
        }
        kept.request.ResetCell();
        kept.request.SetOffset(0);
        kept.request.SetMaxSize(-1);
        read(kept.request);
        kept.row = m_row;
    }
    Support::SqlData& whole = *kept.request.GetSqlData();
    if (whole.IsNull()) {
        target.SetNull(true);
        return false;
    }
    return ETString::WritePiece(static_cast<const char*>(whole.GetBuffer()), whole.GetLength(), request);
}

void ETRowPieces::Forget() {
    ++m_row;
}

}  // namespace Orvex::SQLEngine
