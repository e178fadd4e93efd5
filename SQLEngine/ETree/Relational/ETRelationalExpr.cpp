#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"

#include <algorithm>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Relational/ETCacheInvalidationListener.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETRelationalExprUnit = "ETree\\Relational\\ETRelationalExpr";
}  // namespace

ETTable* ETRelationalExpr::GetAsTable() {
    ThrowSEInvalidOperation("GetAsTable", kETRelationalExprUnit, __LINE__);
}

ETJoin* ETRelationalExpr::GetAsJoin() {
    ThrowSEInvalidOperation("GetAsJoin", kETRelationalExprUnit, __LINE__);
}

DSI::IColumn* ETRelationalExpr::GetColumn(uint16_t) {
    ThrowSEInvalidOperation("GetColumn", kETRelationalExprUnit, __LINE__);
}

DSI::IColumns* ETRelationalExpr::GetColumns() {
    ThrowSEInvalidOperation("GetColumns", kETRelationalExprUnit, __LINE__);
}

void ETRelationalExpr::SetCorrelated() {
    if (m_isCorrelated) {
        return;
    }
    m_isCorrelated = true;
    const uint64_t count = GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        ETNode* child = GetChild(i);
        if (child->IsRelational()) {
            static_cast<ETRelationalExpr*>(child)->SetCorrelated();
        }
    }
}

void ETRelationalExpr::SetRescanned(bool isRescanned) {
    if (m_isRescanned == isRescanned) {
        return;
    }
    m_isRescanned = isRescanned;
    const uint64_t count = GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        ETNode* child = GetChild(i);
        if (child->IsRelational()) {
            static_cast<ETRelationalExpr*>(child)->SetRescanned(isRescanned);
        }
    }
}

bool ETRelationalExpr::Move(ETMoveRequest& request) {
    const bool hasRow = DoMove(request);
    InvalidateListeners();
    return hasRow;
}

void ETRelationalExpr::InvalidateListeners() {
    for (ETCacheInvalidationListener* listener : m_listeners) {
        listener->SetInvalidated(true);
    }
}

void ETRelationalExpr::RegisterCacheInvalidationListener(ETCacheInvalidationListener* listener) {
    if (listener == nullptr) {
        ThrowSEInvalidArgument(kETRelationalExprUnit, __LINE__);
    }
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

}  // namespace Orvex::SQLEngine
