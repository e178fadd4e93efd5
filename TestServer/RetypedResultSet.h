// RetypedResultSet: the rows of another result set in other column types, each value in its type's
// form as Spark gives it: a DECIMAL's text at its scale, NULL where it needs more digits than its
// precision allows, and a TINYINT, SMALLINT or INT wrapped to its width.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestServer/ResultSet.h"

namespace Orvex::TestServer {

class RetypedResultSet : public ResultSet {
public:
    // One type for each of the rows' columns.
    RetypedResultSet(std::unique_ptr<ResultSet> rows, std::vector<HiveType> types);

    bool HasRow() const override { return m_rows->HasRow(); }
    void Advance() override;
    void Rewind() override;
    void ReadAhead(size_t rows) override { m_rows->ReadAhead(rows); }

    bool IsNull(size_t column) const override;
    int64_t GetInt(size_t column) const override;
    double GetDouble(size_t column) const override { return m_rows->GetDouble(column); }
    std::string_view GetText(size_t column) const override;
    bool IsStoredAsText(size_t column) const override { return m_rows->IsStoredAsText(column); }

private:
    // The current row's value of a DECIMAL column as text; none where it does not fit.
    const std::optional<std::string>& Decimal(size_t column) const;
    void Forget();

    std::unique_ptr<ResultSet> m_rows;
    // The current row's decimal texts and integers' texts, made when first read.
    mutable std::vector<std::optional<std::string>> m_texts;
    mutable std::vector<char> m_made;
};

}  // namespace Orvex::TestServer
