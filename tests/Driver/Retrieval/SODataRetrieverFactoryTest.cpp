#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Retrieval/SODataRetrieverFactory.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "RetrievalTestCells.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"

namespace Orvex::SparkODBC::RetrievalTesting {
namespace {

std::string CreationOutcome(bool in_columnar, SOValueKind in_kind, int16_t in_sqlType) {
    BlockFixture fixture;
    Target target = MakeTarget(in_sqlType);
    try {
        if (in_columnar) {
            CreateColumnarDataRetriever(&fixture.cursor, in_kind, target.type.get(), nullptr, 0);
        } else {
            CreateRowBasedDataRetriever(&fixture.cursor, in_kind, target.type.get(), nullptr, 0);
        }
        return "made";
    } catch (const Support::ErrorException& error) {
        return Render(error);
    }
}

TEST(SODataRetrieverFactory, RefusesTargetsAndKindsWithoutARetriever) {
    struct Row {
        const char* name;
        bool columnar;
        SOValueKind kind;
        int16_t sqlType;
        const char* expected;
    };
    const Row rows[] = {
        {"RowLongVarchar", false, SO_VK_STRING, SQL_LONGVARCHAR, "!QuarnUnknownType"},
        {"RowWideLongVarchar", false, SO_VK_STRING, SQL_WLONGVARCHAR, "!QuarnUnknownType"},
        {"RowBinary", false, SO_VK_BINARY, SQL_BINARY, "!QuarnUnknownType"},
        {"RowLongVarbinary", false, SO_VK_BINARY, SQL_LONGVARBINARY, "!QuarnUnknownType"},
        {"RowInterval", false, SO_VK_STRING, SQL_INTERVAL_DAY_TO_SECOND, "!QuarnUnknownType"},
        {"RowVarchar", false, SO_VK_STRING, SQL_VARCHAR, "made"},
        {"RowVarbinary", false, SO_VK_BINARY, SQL_VARBINARY, "made"},
        {"ColumnarLongVarchar", true, SO_VK_STRING, SQL_LONGVARCHAR, "made"},
        {"Numeric", true, SO_VK_STRING, SQL_NUMERIC, "!QuarnUnknownType"},
        {"Time", true, SO_VK_STRING, SQL_TYPE_TIME, "!QuarnUnknownType"},
        {"Guid", true, SO_VK_STRING, SQL_GUID, "!QuarnUnknownType"},
        {"StringCellInfo", true, SO_VK_STRING_CELL_INFO, SQL_VARCHAR, "!QuarnUnknownType"},
        {"UInt8Kind", false, SO_VK_UINT8, SQL_INTEGER, "!QuarnUnknownType"},
        {"DateFromInt32", true, SO_VK_INT32, SQL_TYPE_DATE, "!UnsupportedDataConversionError|int32,DATE"},
        {"TimestampFromDouble", false, SO_VK_DOUBLE64, SQL_TYPE_TIMESTAMP,
         "!UnsupportedDataConversionError|double64,TIMESTAMP"},
        {"DayTimeFromInt64", true, SO_VK_INT64, SQL_INTERVAL_HOUR_TO_SECOND,
         "!UnsupportedDataConversionError|int64,INTERVAL_DAY_TIME_TYPE"},
        {"YearMonthFromBool", true, SO_VK_BOOL, SQL_INTERVAL_MONTH,
         "!UnsupportedDataConversionError|bool,INTERVAL_YEAR_MONTH_TYPE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CreationOutcome(row.columnar, row.kind, row.sqlType), row.expected);
    }
}

// Reads a cell piece by piece, as the data exchange does; each entry is "<bytes>/<more>".
std::vector<std::string> ReadPieces(SODataRetriever& in_retriever, Support::SqlData& io_data,
                                    int64_t in_piece) {
    std::vector<std::string> pieces;
    int64_t offset = 0;
    bool more = true;
    while (more && pieces.size() < 10) {
        io_data.SetNull(false);
        more = in_retriever.RetrieveData(io_data, 1, offset, in_piece);
        const std::string bytes(static_cast<const char*>(io_data.GetBuffer()), io_data.GetLength());
        pieces.push_back(bytes + (more ? "/t" : "/f"));
        offset += static_cast<int64_t>(bytes.size());
    }
    return pieces;
}

TEST(SODataRetrieverFactory, CharacterTargetsDeliverInPieces) {
    BlockFixture fixture;
    fixture.SetColumns(
        {Column(SO_VK_STRING, {Text("0123456789")}), Column(SO_VK_INT32, {Int(SO_VK_INT32, 1234)})}, 1);
    Target text = MakeTarget(SQL_VARCHAR);
    auto fromText = CreateColumnarDataRetriever(&fixture.cursor, SO_VK_STRING, text.type.get(), nullptr, 0);
    EXPECT_EQ(ReadPieces(*fromText, *text.data, 4), (std::vector<std::string>{"0123/t", "4567/t", "89/f"}));
    EXPECT_EQ(ReadPieces(*fromText, *text.data, -1), (std::vector<std::string>{"0123456789/f"}));

    // The image is made on the first piece only: changing the block's value between pieces shows
    // nothing of the new value.
    Target number = MakeTarget(SQL_VARCHAR);
    auto fromInt = CreateColumnarDataRetriever(&fixture.cursor, SO_VK_INT32, number.type.get(), nullptr, 1);
    EXPECT_TRUE(fromInt->RetrieveData(*number.data, 1, 0, 2));
    EXPECT_EQ(Render(*number.data), "12");
    fixture.block.fetchResponse.results.columns[1].i32Val.values[0] = 9999;
    EXPECT_FALSE(fromInt->RetrieveData(*number.data, 1, 2, 2));
    EXPECT_EQ(Render(*number.data), "34");
}

TEST(SODataRetrieverFactory, ColumnarNullsComeFromTheBitmapOnly) {
    std::vector<ServerValue> values;
    for (int row = 0; row < 12; ++row) {
        values.push_back(Int(SO_VK_INT32, row));
    }
    BlockFixture fixture;
    hs2::TColumn column = Column(SO_VK_INT32, values);
    column.i32Val.nulls = std::string("\x00\x02", 2);
    hs2::TColumn shortBitmap = Column(SO_VK_INT32, values);
    shortBitmap.i32Val.nulls = std::string("\xFF", 1);
    fixture.SetColumns({column, shortBitmap}, 12);
    Target target = MakeTarget(SQL_INTEGER);
    auto first = CreateColumnarDataRetriever(&fixture.cursor, SO_VK_INT32, target.type.get(), nullptr, 0);
    auto second = CreateColumnarDataRetriever(&fixture.cursor, SO_VK_INT32, target.type.get(), nullptr, 1);

    fixture.cursor.currentRow = 9;
    for (int read = 0; read < 2; ++read) {
        target.data->SetNull(false);
        EXPECT_FALSE(first->RetrieveData(*target.data, 10, 0, -1));
        EXPECT_EQ(Render(*target.data), "NULL");
    }
    target.data->SetNull(false);
    second->RetrieveData(*target.data, 10, 0, -1);
    EXPECT_EQ(Render(*target.data), "9") << "rows past a one-byte bitmap are not NULL";
    fixture.cursor.currentRow = 7;
    second->RetrieveData(*target.data, 8, 0, -1);
    EXPECT_EQ(Render(*target.data), "NULL");
}

TEST(SODataRetrieverFactory, RowBasedSmallIntMayArriveInTheIntMember) {
    hs2::TColumnValue wide;
    wide.__set_i32Val(hs2::TI32Value());
    wide.i32Val.__set_value(70000);
    hs2::TColumnValue neither;
    neither.__set_i32Val(hs2::TI32Value());
    BlockFixture fixture;
    fixture.SetRows({{wide, neither}});

    Target integer = MakeTarget(SQL_INTEGER);
    auto intoInt = CreateRowBasedDataRetriever(&fixture.cursor, SO_VK_INT16, integer.type.get(), nullptr, 0);
    intoInt->RetrieveData(*integer.data, 1, 0, -1);
    EXPECT_EQ(Render(*integer.data), "4464");

    Target text = MakeTarget(SQL_VARCHAR);
    auto intoText = CreateRowBasedDataRetriever(&fixture.cursor, SO_VK_INT16, text.type.get(), nullptr, 0);
    EXPECT_EQ(ReadPieces(*intoText, *text.data, 2), (std::vector<std::string>{"44/t", "64/f"}));

    auto nullCell = CreateRowBasedDataRetriever(&fixture.cursor, SO_VK_INT16, integer.type.get(), nullptr, 1);
    integer.data->SetNull(false);
    nullCell->RetrieveData(*integer.data, 1, 0, -1);
    EXPECT_EQ(Render(*integer.data), "NULL");
}

// A server block that lacks what it claims is an error at the cell, never a read past the data.
TEST(SODataRetrieverFactory, ShortBlocksAreRefused) {
    Target target = MakeTarget(SQL_INTEGER);
    const std::string shapeError = "!QuarnRowSetShapeError|1";
    {
        BlockFixture fixture;
        fixture.SetColumns({Column(SO_VK_INT32, {Int(SO_VK_INT32, 1)})}, 3);
        fixture.cursor.currentRow = 2;
        auto retriever =
            CreateColumnarDataRetriever(&fixture.cursor, SO_VK_INT32, target.type.get(), nullptr, 0);
        try {
            retriever->RetrieveData(*target.data, 3, 0, -1);
            ADD_FAILURE() << "short column read";
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(Render(error), shapeError);
        }
        // A column of another member than the schema promised has no values of the promised one.
        fixture.cursor.currentRow = 0;
        auto wrongMember =
            CreateColumnarDataRetriever(&fixture.cursor, SO_VK_INT64, target.type.get(), nullptr, 0);
        EXPECT_THROW(wrongMember->RetrieveData(*target.data, 1, 0, -1), Support::ErrorException);
        auto pastColumns =
            CreateColumnarDataRetriever(&fixture.cursor, SO_VK_INT32, target.type.get(), nullptr, 5);
        EXPECT_THROW(pastColumns->RetrieveData(*target.data, 1, 0, -1), Support::ErrorException);
    }
    {
        BlockFixture fixture;
        fixture.SetRows({{Cell(Int(SO_VK_INT32, 1))}});
        auto retriever =
            CreateRowBasedDataRetriever(&fixture.cursor, SO_VK_INT32, target.type.get(), nullptr, 1);
        EXPECT_THROW(retriever->RetrieveData(*target.data, 1, 0, -1), Support::ErrorException);
        fixture.cursor.currentRow = 1;
        auto pastRows =
            CreateRowBasedDataRetriever(&fixture.cursor, SO_VK_INT32, target.type.get(), nullptr, 0);
        EXPECT_THROW(pastRows->RetrieveData(*target.data, 2, 0, -1), Support::ErrorException);
    }
}

TEST(SODataRetrieverFactory, PreparersRecordBitmapsAndRefuseMissingColumns) {
    BlockFixture fixture;
    std::vector<ServerValue> values(20, Int(SO_VK_INT32, 5));
    hs2::TColumn column = Column(SO_VK_INT32, values);
    column.i32Val.nulls = std::string(3, '\0');
    fixture.SetColumns({column, Column(SO_VK_STRING, std::vector<ServerValue>(20, Text("a")))}, 20);
    auto first = CreateColumnPreparer(SO_VK_INT32, Support::TDW_SQL_SINTEGER, &fixture.block, 0);
    auto second = CreateColumnPreparer(SO_VK_STRING, Support::TDW_SQL_VARCHAR, &fixture.block, 1);
    auto third = CreateColumnPreparer(SO_VK_STRING, Support::TDW_SQL_VARCHAR, &fixture.block, 2);
    first->PrepareColumn();
    second->PrepareColumn();
    EXPECT_EQ(fixture.block.nullBitmapLengths.at(0), 3U);
    EXPECT_EQ(fixture.block.nullBitmapLengths.at(1), 0U);
    try {
        third->PrepareColumn();
        ADD_FAILURE() << "a column the block lacks was prepared";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(Render(error), "!QuarnRowSetShapeError|3");
    }
    EXPECT_THROW(CreateColumnPreparer(SO_VK_INT32, Support::TDW_SQL_TYPE_DATE, &fixture.block, 0),
                 Support::ErrorException);
    EXPECT_THROW(CreateColumnPreparer(SO_VK_STRING, Support::TDW_SQL_NUMERIC, &fixture.block, 0),
                 Support::ErrorException);
}

TEST(SORetrievalUtilities, CopyStringChunkHandsOutPieces) {
    Target target = MakeTarget(SQL_VARCHAR);
    const char* image = "0123456789";
    struct Row {
        int64_t offset;
        int64_t maxLength;
        const char* bytes;
        bool more;
    };
    const Row rows[] = {
        {0, 4, "0123", true},      {8, 4, "89", false}, {10, 4, "", false},
        {3, -1, "3456789", false}, {2, 0, "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offset);
        EXPECT_EQ(CopyStringChunkToSqlData(image, 10, *target.data, row.offset, row.maxLength), row.more);
        EXPECT_EQ(Render(*target.data), row.bytes);
    }
    EXPECT_FALSE(CopyStringChunkToSqlData("", 0, *target.data, 0, -1));
    EXPECT_EQ(Render(*target.data), "") << "an empty value, not NULL";
}

TEST(SORetrievalUtilities, ColumnSizeComesFromTheFirstColumn) {
    hs2::TRowSet rowSet;
    EXPECT_EQ(GetTColumnSize(rowSet), 0);
    rowSet.columns.push_back(Column(SO_VK_BOOL, std::vector<ServerValue>(7, Bool(true))));
    rowSet.columns.push_back(Column(SO_VK_STRING, {Text("x")}));
    EXPECT_EQ(GetTColumnSize(rowSet), 7);
    rowSet.columns.front() = hs2::TColumn();
    try {
        GetTColumnSize(rowSet);
        ADD_FAILURE() << "a column without a member counted";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(Render(error), "!HS2ResultColNotSetError");
    }
}

class RecordingListener : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState in_state, int32_t in_component, const Support::orvex_wstring& in_key,
                     int64_t in_row, int32_t in_column) override {
        warnings.push_back(in_key.GetAsEncodedString(Support::ENC_UTF8) + "@" + std::to_string(in_row) + "," +
                           std::to_string(in_column) + "/" + std::to_string(in_state) + "/" +
                           std::to_string(in_component));
    }
    std::vector<std::string> warnings;
};

TEST(SORetrievalUtilities, DecimalDigitsPastTheScaleAreCutWithAWarning) {
    Target target = MakeTarget(SQL_DECIMAL, false, 2);
    RecordingListener listener;
    struct Row {
        const char* text;
        const char* expected;
        size_t warnings;
    };
    const Row rows[] = {{"1.23456", "1.23", 1}, {"-1.239", "-1.23", 2}, {"7.5", "7.5", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_FALSE(RetrieveDecimalValue(row.text, std::char_traits<char>::length(row.text), *target.data, 4,
                                          2, *target.type, &listener));
        EXPECT_EQ(Render(*target.data), row.expected);
        EXPECT_EQ(listener.warnings.size(), row.warnings);
    }
    EXPECT_EQ(listener.warnings.front(), "QuarnDecimalRightTruncationWarning@4,3/12/100");
    RetrieveDecimalValue("1.23456", 7, *target.data, 4, 2, *target.type, nullptr);
    EXPECT_EQ(Render(*target.data), "1.23456") << "without a listener the digits stay";
}

// A value with more whole digits than a DECIMAL(5,2) leaves room for is out of range, with or without a
// listener; zero and values at the edge fit.
TEST(SORetrievalUtilities, DecimalWholeDigitsPastThePrecisionAreOutOfRange) {
    Target target = MakeTarget(SQL_DECIMAL, false, 2);
    target.type->SetPrecision(5);
    RecordingListener listener;
    for (const char* text : {"999.99", "-999.994", "0", "0.00", "-0.5", "12"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RetrieveDecimalValue(text, std::char_traits<char>::length(text), *target.data, 4, 2,
                                          *target.type, &listener));
    }
    for (const char* text : {"1000", "-1000.5", "12345.6", "1e3"}) {
        SCOPED_TRACE(text);
        try {
            RetrieveDecimalValue(text, std::char_traits<char>::length(text), *target.data, 4, 2, *target.type,
                                 &listener);
            ADD_FAILURE() << "no error";
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(error.GetDiagState(), Support::DIAG_NUMERIC_OUT_OF_RANGE);
            EXPECT_EQ(error.GetColumnNumber(), 3);
        }
        EXPECT_THROW(RetrieveDecimalValue(text, std::char_traits<char>::length(text), *target.data, 4, 2,
                                          *target.type, nullptr),
                     Support::ErrorException);
    }
}

// The range check bounds a value's unscaled digits by a power of ten: its edges at every width, at an
// exponent above zero, and for texts wider than 128 bits.
TEST(SORetrievalUtilities, DecimalRangeHoldsAtTheEdgesOfEveryWidth) {
    struct Case {
        uint32_t precision;
        int16_t scale;
        std::string text;
        bool fits;
    };
    const std::string nines38(38, '9');
    const Case cases[] = {
        {38, 0, nines38, true},
        {38, 0, "-" + nines38, true},
        {38, 0, "100000000000000000000000000000000000000", false},
        {38, 2, "999999999999999999999999999999999999.99", true},
        {38, 2, "1000000000000000000000000000000000000", false},
        // Wider than 128 bits, below and above the bound.
        {38, 10, "0." + std::string(45, '9'), true},
        {38, 0, std::string(40, '9'), false},
        {18, 0, "999999999999999999", true},
        {18, 0, "-1000000000000000000", false},
        // Around the values one and two words of magnitude hold.
        {5, 0, "65535", true},
        {4, 0, "65535", false},
        {5, 0, "-65536", true},
        {5, 0, "99999", true},
        {5, 0, "100000", false},
        {34, 0, std::string(34, '9'), true},
        {34, 0, "1" + std::string(34, '0'), false},
        {5, 2, "9.9e2", true},
        {5, 2, "1e3", false},
        {5, 0, "0e9", true},
        {2, 2, "0.99", true},
        {2, 2, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in DECIMAL(" + std::to_string(c.precision) + "," + std::to_string(c.scale) +
                     ")");
        Target target = MakeTarget(SQL_DECIMAL, false, c.scale);
        target.type->SetPrecision(c.precision);
        const char* text = c.text.c_str();
        if (c.fits) {
            EXPECT_NO_THROW(
                RetrieveDecimalValue(text, c.text.size(), *target.data, 1, 0, *target.type, nullptr));
        } else {
            EXPECT_THROW(RetrieveDecimalValue(text, c.text.size(), *target.data, 1, 0, *target.type, nullptr),
                         Support::ErrorException);
        }
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::RetrievalTesting
