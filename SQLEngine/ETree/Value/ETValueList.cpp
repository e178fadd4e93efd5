#include "SQLEngine/ETree/Value/ETValueList.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETValueList::Accept(ETNodeVisitor& visitor) {
    visitor.VisitValueList(this);
}

Support::orvex_wstring ETValueList::GetLogString() const {
    return Support::orvex_wstring(u"ETValueList");
}

void ETValueList::Open() {
    for (size_t i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->Open();
    }
}

void ETValueList::Close() {
    for (size_t i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->Close();
    }
}

void ETValueList::Reset() {
    for (size_t i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->Reset();
    }
}

void ETValueList::Update() {
    for (size_t i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->Update();
    }
}

}  // namespace Orvex::SQLEngine
