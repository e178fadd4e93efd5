// ETRelationalExpr: the base of execution row sources: open with a cursor type, move, read columns of
// the current row, and the correlated and rescanned marks that reach every row source below.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/TemporaryTable/IBookmarkable.h"
#include "SQLEngine/ETree/ETExpr.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"

namespace Orvex::DSI {
class IColumn;
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class ETCacheInvalidationListener;
class ETDataRequest;
class ETJoin;
class ETTable;

class ETRelationalExpr : public ETExpr, public DSI::IBookmarkable {
public:
    bool IsRelational() const override { return true; }

    virtual void Open(int32_t cursorType) = 0;
    virtual bool IsJoin() const { return false; }
    virtual ETTable* GetAsTable();
    virtual ETJoin* GetAsJoin();
    // Not transferred.
    virtual DSI::IColumn* GetColumn(uint16_t column);
    virtual DSI::IColumns* GetColumns();
    virtual uint16_t GetColumnCount() = 0;
    virtual bool GetDataNeeded(uint16_t) { return true; }
    // -1 when unknown.
    virtual int64_t GetRowCount() = 0;
    virtual bool IsOffsetSupported() = 0;
    virtual bool RetrieveData(uint16_t column, ETDataRequest& request) = 0;
    // Marks this node and every row source below; a node already marked is not entered again.
    virtual void SetCorrelated();
    virtual bool IsCorrelated() const { return m_isCorrelated; }
    virtual void SetRescanned(bool isRescanned);

    // True when a row is current afterwards. Listeners learn of every move, also one that finds no
    // row: the node then reads otherwise (an outer join's padded side reads NULL).
    bool Move(ETMoveRequest& request);
    // Not owned; null throws "InvalidArgument"; a listener registered twice is kept once.
    void RegisterCacheInvalidationListener(ETCacheInvalidationListener* listener);
    bool IsRescanned() const { return m_isRescanned; }

protected:
    virtual bool DoMove(ETMoveRequest& request) = 0;
    // For a node whose current row changes other than by Move.
    void InvalidateListeners();

private:
    bool m_isCorrelated = false;
    bool m_isRescanned = false;
    std::vector<ETCacheInvalidationListener*> m_listeners;
};

}  // namespace Orvex::SQLEngine
