// SOLockedHiveTemporaryTable: a temporary table held locked for one operation of a statement; the
// lock is left when the handle goes.
#pragma once

#include "Driver/DataEngine/SOLockableHiveTemporaryTable.h"

namespace Orvex::SparkODBC {

class SOLockedHiveTemporaryTable {
public:
    // Blocks until the slot's lock is free.
    explicit SOLockedHiveTemporaryTable(SOLockableHiveTemporaryTable& slot) : m_slot(&slot) {
        m_slot->section.Enter();
    }
    ~SOLockedHiveTemporaryTable() {
        if (m_slot != nullptr) {
            m_slot->section.Leave();
        }
    }
    SOLockedHiveTemporaryTable(SOLockedHiveTemporaryTable&& other) noexcept : m_slot(other.m_slot) {
        other.m_slot = nullptr;
    }
    SOLockedHiveTemporaryTable(const SOLockedHiveTemporaryTable&) = delete;
    SOLockedHiveTemporaryTable& operator=(const SOLockedHiveTemporaryTable&) = delete;
    SOLockedHiveTemporaryTable& operator=(SOLockedHiveTemporaryTable&&) = delete;

    // Null while no table of the name exists.
    SOHiveTemporaryTable* Get() const { return m_slot->table.get(); }
    SOHiveTemporaryTable* operator->() const { return m_slot->table.get(); }
    SOLockableHiveTemporaryTable& Slot() const { return *m_slot; }

private:
    SOLockableHiveTemporaryTable* m_slot;
};

}  // namespace Orvex::SparkODBC
