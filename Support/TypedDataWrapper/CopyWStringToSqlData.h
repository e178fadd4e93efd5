// CopyWStringToSqlData: stores a string in a character cell, in the encoding of the cell's description.
#pragma once

namespace Orvex::Support {

class SqlData;
class orvex_wstring;

// A NULL string makes the cell NULL and leaves its length. Otherwise the cell's length becomes the
// encoded length (SqlData::SetLength, which fails as it does for the cell's kind) and the bytes are
// written; a cell that cannot take them all gets as many whole characters as fit.
void CopyWStringToSqlData(const orvex_wstring& in_source, SqlData& io_target);

}  // namespace Orvex::Support
