// TestTables: the tables of the test data store, made once per process and shared by every connection.
#pragma once

#include <memory>
#include <vector>

#include "Support/orvex_wstring.h"
#include "TestDataStore/TestTable.h"

namespace Orvex::TestDataStore {

class TestTables {
public:
    static TestTables& GetInstance();

    // Names compare without regard to ASCII case; null when there is no such table.
    TestTable* Find(const Support::orvex_wstring& in_name);
    const std::vector<TestTable*>& GetAll() { return m_all; }

private:
    TestTables();
    ~TestTables();

    std::vector<std::unique_ptr<TestTable>> m_tables;
    std::vector<TestTable*> m_all;
};

}  // namespace Orvex::TestDataStore
