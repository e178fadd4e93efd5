// Helpers for the execution-node tests: value cells of a type, reading a value whole or in pieces the
// way the ODBC layer does, a small row source over text rows, and the key of an engine error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIResultSetColumn.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// A request over a new cell of the type; character and binary types get the declared length.
inline ETDataRequest MakeRequest(int16_t sqlType, bool isUnsigned = false, uint64_t length = 0) {
    ETDataRequest request(sqlType, isUnsigned);
    if (length != 0) {
        request.GetMetadata()->SetLengthOrIntervalPrecision(length);
    }
    request.SetMaxSize(-1);
    return request;
}

// As every caller does before a retrieval.
inline void ResetCell(ETDataRequest& request) {
    request.GetSqlData()->SetNull(false);
    request.GetSqlData()->SetLength(0);
}

inline std::string Bytes(Support::SqlData& data) {
    return std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength());
}

// Reads the value piece by piece, each at most pieceSize bytes, from where the last ended, until the
// producer says nothing more remains; a producer that never says so fails the test instead of hanging.
inline std::string ReadInPieces(const std::function<bool(ETDataRequest&)>& retrieve, ETDataRequest& request,
                                int64_t pieceSize) {
    std::string whole;
    for (int piece = 0; piece < 1000; ++piece) {
        ResetCell(request);
        request.SetOffset(static_cast<int64_t>(whole.size()));
        request.SetMaxSize(pieceSize);
        const bool hasMore = retrieve(request);
        EXPECT_LE(static_cast<int64_t>(request.GetSqlData()->GetLength()), pieceSize);
        whole += Bytes(*request.GetSqlData());
        if (!hasMore) {
            return whole;
        }
    }
    ADD_FAILURE() << "the value never ended";
    return whole;
}

inline std::string ReadInPieces(ETValueExpr& node, ETDataRequest& request, int64_t pieceSize) {
    return ReadInPieces([&](ETDataRequest& r) { return node.RetrieveData(r); }, request, pieceSize);
}

// The message key of what the action threw; empty when it threw nothing.
template <class Action>
std::string ThrownKey(Action action) {
    try {
        action();
    } catch (const Support::ErrorException& e) {
        return Utf8(e.GetMessageKeyOrText());
    }
    return "";
}

// A row source over rows of text, one VARCHAR column per entry of a row; an empty optional text is
// NULL. Counts the reads of its cells.
class TextRows : public ETRelationalExpr {
public:
    using Row = std::vector<std::pair<bool, std::string>>;

    TextRows(std::vector<const char16_t*> names, std::vector<Row> rows) : m_rows(std::move(rows)) {
        for (const char16_t* name : names) {
            m_columns.push_back(DSI::Testing::MakeColumn(DSI::Testing::kVarChar, name, 100));
        }
    }

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(u"TextRows"); }
    void Close() override { m_isOpen = false; }
    bool IsOpen() const override { return m_isOpen; }
    void Reset() override { m_current = -1; }
    void Open(int32_t) override {
        m_isOpen = true;
        m_current = -1;
    }
    DSI::IColumn* GetColumn(uint16_t column) override { return m_columns.at(column).get(); }
    uint16_t GetColumnCount() override { return static_cast<uint16_t>(m_columns.size()); }
    int64_t GetRowCount() override { return static_cast<int64_t>(m_rows.size()); }
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        ++m_reads;
        const std::pair<bool, std::string>& cell = m_rows.at(static_cast<size_t>(m_current)).at(column);
        if (!cell.first) {
            request.GetSqlData()->SetNull(true);
            return false;
        }
        return DSI::CopyCharStringToSqlData(cell.second, request.GetSqlData(), request.GetOffset(),
                                            request.GetMaxSize());
    }
    uint16_t GetBookmarkSize() override { return 0; }
    void GetBookmark(void*) override {}
    bool GotoBookmark(const void*) override { return false; }

    DSI::DSIColumnMetadata& Record(uint16_t column) { return *m_columns.at(column)->GetColumnMetadata(); }
    int m_reads = 0;

protected:
    bool DoMove(ETMoveRequest&) override { return ++m_current < static_cast<int64_t>(m_rows.size()); }

private:
    std::vector<Support::AutoPtr<DSI::DSIResultSetColumn>> m_columns;
    std::vector<Row> m_rows;
    int64_t m_current = -1;
    bool m_isOpen = false;
};

inline std::pair<bool, std::string> TextCell(std::string text) {
    return {true, std::move(text)};
}
inline std::pair<bool, std::string> NullCell() {
    return {false, std::string()};
}

}  // namespace Orvex::SQLEngine::Testing
