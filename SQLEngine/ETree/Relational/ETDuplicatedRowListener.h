// ETDuplicatedRowListener: feeds every input row of a group to the aggregates of an aggregation's value
// list.
#pragma once

#include "SQLEngine/ETree/Relational/ETRowListener.h"
#include "SQLEngine/ETree/Value/ETValueList.h"

namespace Orvex::SQLEngine {

// Entries that are not aggregates ignore the update.
class ETDuplicatedRowListener : public ETRowListener {
public:
    // The list is not owned and must outlive the listener.
    explicit ETDuplicatedRowListener(ETValueList* values) : m_values(values) {}

    void OnRow() override { m_values->Update(); }

private:
    ETValueList* m_values;
};

}  // namespace Orvex::SQLEngine
