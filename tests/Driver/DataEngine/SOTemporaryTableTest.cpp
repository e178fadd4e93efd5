#include "Driver/DataEngine/SOTemporaryTable.h"

#include <gtest/gtest.h>

#include "DSI/DSIDataUtilities.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/TempTableTestSupport.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SparkODBC::Testing {
namespace {

class SOTemporaryTableTest : public TempTableFixture {
protected:
    // A value of the SQL type made from its text, as the engine hands values over.
    Support::AutoPtr<Support::SqlData> Value(int16_t sqlType, const char16_t* text) {
        types.push_back(
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0));
        types.back()->SetLengthOrIntervalPrecision(100);
        auto textType = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(-9, false, 0);
        auto source = Support::SqlDataFactory::GetInstance().CreateNewSqlData(textType.get());
        const Support::orvex_wstring value(text);
        DSI::CopyWideStringToSqlData(&value, source.get(), 0, -1);
        auto target = Support::SqlDataFactory::GetInstance().CreateNewSqlData(types.back().get());
        auto converter =
            Support::SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(*source, *target, nullptr);
        EXPECT_EQ(converter->Convert(*source, *target), nullptr);
        return target;
    }

    std::vector<Support::AutoPtr<Support::SqlTypeMetadata>> types;
};

TEST_F(SOTemporaryTableTest, RowsWrittenByTheEngineAreReadBackAfterTheLoad) {
    CreateTempTable("#t");
    // An unconnected connection: the statement only logs through it.
    Support::AutoPtr<SOConnection> connection = NewConnection();
    SOStatement statement(connection.get(), settings, *factory, database);
    {
        SOTemporaryTable writer(statement, settings, *cache, *manager, "SPARK", "default", "#t", 1);
        EXPECT_EQ(writer.GetBackendTableName(), BackendName("#t"));
        const struct {
            const char16_t* text;
            const char16_t* number;
        } kWrittenRows[] = {{u"tab\there", u"1"}, {nullptr, nullptr}, {u"two\nlines \u00e9", u"-3"}};
        for (const auto& row : kWrittenRows) {
            writer.AppendRow();
            if (row.text == nullptr) {
                writer.WriteData(0, nullptr, 0, false);
                writer.WriteData(1, nullptr, 0, true);
            } else {
                auto text = Value(-9, row.text);
                auto number = Value(4, row.number);
                writer.WriteData(0, text.get(), 0, false);
                writer.WriteData(1, number.get(), 0, false);
            }
            writer.OnFinishRowUpdate();
        }
    }
    // Opening for reading loads the rows written before.
    SOTemporaryTable reader(statement, settings, *cache, *manager, "SPARK", "default", "#t", 0);
    const std::vector<std::vector<std::string>> expected = {
        {"tab\there", "1"}, {"NULL", "NULL"}, {"two\nlines \xC3\xA9", "-3"}};
    EXPECT_EQ(ServerRows("SELECT a, b FROM `" + BackendName("#t") + "`"), expected);
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
