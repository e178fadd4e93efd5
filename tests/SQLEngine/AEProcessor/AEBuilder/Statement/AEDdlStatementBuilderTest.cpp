// CREATE TABLE, CREATE INDEX, DROP TABLE and DROP INDEX from SQL text, against what the connection
// supports.
#include <gtest/gtest.h>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderCase;
using Testing::BuilderEngine;

constexpr int32_t kDdlTestCreateTableInfo = 34;
constexpr int32_t kDdlTestIndexInfo = 44;
constexpr int32_t kDdlTestDropTableInfo = 52;
constexpr int32_t kDdlTestIdentifierCaseInfo = 57;

class DdlStatementBuilder : public testing::Test {
protected:
    void SetUp() override {
        Support(kDdlTestCreateTableInfo, 0x1001);
        Support(kDdlTestIndexInfo, 0x3);
        Support(kDdlTestDropTableInfo, 0x1);
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}});
    }
    void Support(int32_t info, uint32_t mask) {
        m_engine.Test().Set(info, Orvex::Support::AttributeData::MakeNewUInt32(mask));
    }
    // The nullability each new column was given, in column order.
    std::vector<int32_t> Nullabilities(const std::string& sql) {
        AEStatement* statement = m_engine.Prepare(sql);
        DSI::IColumns* columns = statement->GetAsCreateTable()->GetTableSpecification()->GetColumns();
        std::vector<int32_t> out;
        for (uint16_t i = 0; i < columns->GetColumnCount(); ++i) {
            out.push_back(columns->GetColumn(i)->IsNullable());
        }
        return out;
    }

    BuilderEngine m_engine;
};

TEST_F(DdlStatementBuilder, Statements) {
    const BuilderCase cases[] = {
        {"CREATE TABLE n (a INTEGER, b VARCHAR(10))", "AECreateTable"},
        {"CREATE TABLE n (a INTEGER, b INTEGER, PRIMARY KEY (b))", "AECreateTable"},
        {"CREATE TABLE n (a INTEGER, PRIMARY KEY (nosuch))", "ColumnNotFound | nosuch"},
        {"CREATE TABLE n (a INTEGER, A INTEGER)", "NonUniqueColRef | A"},
        {"CREATE TABLE n (a VARCHAR(abc))", "InvalidNumberTypeParameters | VARCHAR"},
        {"CREATE TABLE n (a DECIMAL(10, -2))", "InvalidNumberTypeParameters | DECIMAL"},
        {"CREATE TABLE n (a NOSUCHTYPE)", "InvalidSqlDataTypeSpecified | NOSUCHTYPE"},
        {"CREATE TABLE t (a INTEGER)", "TableOrViewAlreadyExists | t"},
        {"CREATE UNIQUE INDEX i ON t (a DESC, b)", "AECreateIndex"},
        {"CREATE INDEX i ON t (a ASC, a DESC)", "NonUniqueColRef | a"},
        {"CREATE INDEX i ON t (z)", "ColumnNotFound | z"},
        {"CREATE INDEX i ON nosuch (a)", "TableOrViewNotFound | nosuch"},
        {"DROP TABLE t", "AEDropTable"},
        {"DROP TABLE nosuch", "TableOrViewNotFound | nosuch"},
        {"DROP INDEX i ON t", "AEDropIndex"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

TEST_F(DdlStatementBuilder, ConnectionDecidesWhatIsSupported) {
    Support(kDdlTestIndexInfo, 0x1);
    Support(kDdlTestCreateTableInfo, 0x1);
    const BuilderCase cases[] = {
        {"CREATE INDEX i ON t (a)", "AECreateIndex"},
        {"DROP INDEX i ON t", "DropIndexNotSupported"},
        {"CREATE TABLE n (a INTEGER, UNIQUE (a))", "TableConstraintNotSupported"},
        {"CREATE TABLE n (a INTEGER)", "AECreateTable"},
    };
    Testing::ExpectBuilds(m_engine, cases);
    Support(kDdlTestIndexInfo, 0x2);
    Support(kDdlTestDropTableInfo, 0x0);
    const BuilderCase others[] = {
        {"CREATE INDEX i ON t (a)", "CreateIndexNotSupported"},
        {"DROP INDEX i ON t", "AEDropIndex"},
        {"DROP TABLE t", "DropTableNotSupported"},
    };
    Testing::ExpectBuilds(m_engine, others);
}

TEST_F(DdlStatementBuilder, ReadOnlySourceRefusesAfterTheSupportCheck) {
    m_engine.Test().Set(16, Orvex::Support::AttributeData::MakeNewUInt32(1));
    Support(kDdlTestDropTableInfo, 0x0);
    const BuilderCase cases[] = {
        {"CREATE TABLE n (a INTEGER)", "InvalidOpDriverReadOnly | CREATE"},
        {"CREATE INDEX i ON t (a)", "InvalidOpDriverReadOnly | CREATE"},
        {"DROP INDEX i ON t", "InvalidOpDriverReadOnly | DROP"},
        {"DROP TABLE t", "DropTableNotSupported"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

TEST_F(DdlStatementBuilder, CaseRuleOfTheConnectionDecidesDuplicates) {
    m_engine.Test().Set(kDdlTestIdentifierCaseInfo, Orvex::Support::AttributeData::MakeNewUInt16(3));
    EXPECT_EQ(m_engine.Build("CREATE TABLE n (a INTEGER, A INTEGER)"), "AECreateTable");
}

// NOT NULL is kept on every column, intervals included.
TEST_F(DdlStatementBuilder, Nullability) {
    EXPECT_EQ(Nullabilities("CREATE TABLE n (a INTEGER NOT NULL, b INTEGER NULL, c INTEGER, "
                            "i INTERVAL DAY TO SECOND NOT NULL, j INTERVAL DAY TO HOUR)"),
              (std::vector<int32_t>{0, 1, 2, 0, 1}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
