// Scripted operands for the execution-node tests: a value that serves the cell bytes it is given, a
// condition with a fixed answer and a row source over given rows, each counting its calls.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine::Testing {

// A cell's bytes, or none for NULL.
using ScriptedCell = std::optional<std::string>;

template <class T>
ScriptedCell CellOf(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

inline ScriptedCell ScriptedTextCell(std::string bytes) {
    return ScriptedCell(std::move(bytes));
}

inline ScriptedCell ScriptedTextCell(const std::u16string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

// Writes the bytes where the cell keeps its value; fixed-size cells ignore the length.
inline void WriteScriptedCell(const ScriptedCell& cell, Support::SqlData& data) {
    if (!cell) {
        data.SetNull(true);
        return;
    }
    data.SetLength(static_cast<uint32_t>(cell->size()));
    if (!cell->empty()) {
        std::memcpy(data.GetBuffer(), cell->data(), cell->size());
    }
}

// Leaves the NULL flag alone for a value, as value nodes may, so a node that forgets to clear it
// shows. With m_fails set, retrieval throws std::runtime_error.
class ScriptedValue : public ETValueExpr {
public:
    explicit ScriptedValue(ScriptedCell cell = std::nullopt) : m_cell(std::move(cell)) {}

    void Set(ScriptedCell cell) { m_cell = std::move(cell); }

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ScriptedValue"; }
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override {
        ++m_isOpenCalls;
        return m_open;
    }
    void Reset() override { ++m_resets; }
    bool RetrieveData(ETDataRequest& request) override {
        ++m_retrievals;
        if (m_fails) {
            throw std::runtime_error("scripted value failed");
        }
        WriteScriptedCell(m_cell, *request.GetSqlData());
        return false;
    }

    ScriptedCell m_cell;
    bool m_fails = false;
    bool m_open = false;
    mutable int m_isOpenCalls = 0;
    int m_resets = 0;
    int m_retrievals = 0;
};

class ScriptedCondition : public ETBooleanExpr {
public:
    explicit ScriptedCondition(ETBoolean answer) : m_answer(answer) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ScriptedCondition"; }
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    ETBoolean Evaluate() override {
        ++m_evaluations;
        return m_answer;
    }

    ETBoolean m_answer;
    bool m_open = false;
    int m_evaluations = 0;
};

// Rows of one column, or of several; Open and Reset rewind. Moves next, prior (by the offset) and first.
// *deleted is set when the source is destroyed. The reported row count (unknown when m_knowsRowCount is
// false), the bookmark size (bookmarks hold the row position; 0: none) and offset support can be set,
// and the columns asked about by GetDataNeeded are recorded.
class ScriptedRows : public ETRelationalExpr {
public:
    explicit ScriptedRows(std::vector<ScriptedCell> rows, bool* deleted = nullptr) : m_deleted(deleted) {
        SetRows(std::move(rows));
    }
    ScriptedRows(uint16_t columnCount, std::vector<std::vector<ScriptedCell>> rows)
        : m_rows(std::move(rows)), m_columnCount(columnCount), m_deleted(nullptr) {}
    ~ScriptedRows() override {
        if (m_deleted != nullptr) {
            *m_deleted = true;
        }
    }

    // Replaces the rows with rows of one column.
    void SetRows(std::vector<ScriptedCell> rows) {
        m_rows.clear();
        for (ScriptedCell& cell : rows) {
            m_rows.push_back({std::move(cell)});
        }
    }

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ScriptedRows"; }
    void Open(int32_t cursorType) override {
        ++m_opens;
        m_open = true;
        m_position = -1;
        m_cursorType = cursorType;
    }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    void Reset() override {
        ++m_resets;
        m_position = -1;
    }
    uint16_t GetColumnCount() override { return m_columnCount; }
    bool GetDataNeeded(uint16_t column) override {
        m_neededAsked.push_back(column);
        return true;
    }
    int64_t GetRowCount() override {
        if (m_rowCount) {
            return *m_rowCount;
        }
        return m_knowsRowCount ? static_cast<int64_t>(m_rows.size()) : -1;
    }
    bool IsOffsetSupported() override { return m_offsetSupported; }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        ++m_retrievals;
        if (column >= m_columnCount || m_position < 0 || m_position >= static_cast<int64_t>(m_rows.size())) {
            ADD_FAILURE() << "column read off a row";
            return false;
        }
        WriteScriptedCell(m_rows[static_cast<size_t>(m_position)].at(column), *request.GetSqlData());
        return false;
    }
    uint16_t GetBookmarkSize() override { return m_bookmarkSize; }
    void GetBookmark(void* out_bookmark) override {
        std::memset(out_bookmark, 0, m_bookmarkSize);
        std::memcpy(out_bookmark, &m_position, std::min<size_t>(m_bookmarkSize, sizeof m_position));
    }
    bool GotoBookmark(const void* in_bookmark) override {
        ++m_gotos;
        if (m_bookmarkSize == 0) {
            return false;
        }
        m_position = 0;
        std::memcpy(&m_position, in_bookmark, std::min<size_t>(m_bookmarkSize, sizeof m_position));
        return true;
    }

    std::vector<std::vector<ScriptedCell>> m_rows;
    uint16_t m_columnCount = 1;
    bool* m_deleted;
    std::optional<int64_t> m_rowCount;
    bool m_knowsRowCount = true;
    uint16_t m_bookmarkSize = 0;
    bool m_offsetSupported = false;
    std::vector<uint16_t> m_neededAsked;
    bool m_open = false;
    int32_t m_cursorType = -1;
    int64_t m_position = -1;
    int m_resets = 0;
    int m_moves = 0;
    int m_retrievals = 0;
    int m_gotos = 0;
    int m_opens = 0;

protected:
    bool DoMove(ETMoveRequest& request) override {
        ++m_moves;
        const auto size = static_cast<int64_t>(m_rows.size());
        switch (request.m_direction) {
        case 0:
            m_position = 0;
            break;
        case 2:
            m_position = std::min(m_position + 1, size);
            break;
        case 3:
            // By the offset, as a table moves.
            m_position = std::max<int64_t>(m_position - request.m_offset, -1);
            break;
        default:
            ADD_FAILURE() << "direction " << request.m_direction;
            return false;
        }
        return m_position >= 0 && m_position < size;
    }
};

}  // namespace Orvex::SQLEngine::Testing
