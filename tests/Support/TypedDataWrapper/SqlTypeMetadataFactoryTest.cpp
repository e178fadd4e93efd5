#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "TypeMetadataFixture.h"

namespace Orvex::Support {
namespace {

// Category flags as letters: Approximate, Binary, Character, Datetime, Exact, Integer, interVal,
// Long, Seconds precision, Wide.
std::string SqlTypeMetadataFactoryFlagLetters(const TypeMetadata& in_metadata) {
    std::string letters;
    letters += in_metadata.IsApproximateNumeric() ? "A" : "";
    letters += in_metadata.IsBinary() ? "B" : "";
    letters += in_metadata.IsCharacter() ? "C" : "";
    letters += in_metadata.IsDatetime() ? "D" : "";
    letters += in_metadata.IsExactNumeric() ? "E" : "";
    letters += in_metadata.IsInteger() ? "I" : "";
    letters += in_metadata.IsInterval() ? "V" : "";
    letters += in_metadata.IsLong() ? "L" : "";
    letters += in_metadata.HasSecondsPrecision() ? "S" : "";
    letters += in_metadata.IsWideCharacter() ? "W" : "";
    return letters;
}

enum Signedness { kEither, kSigned, kUnsigned };

struct FillCase {
    int16_t code;
    Signedness asked;
    int tdwType;
    const char* typeName;
    const char* localTypeName;
    const char* createParams;
    const char* prefix;
    const char* suffix;
    uint32_t columnSize;
    uint32_t displaySize;
    uint64_t octetLength;
    int16_t precision;
    uint64_t length;
    int32_t radix;
    const char* flags;
    bool isUnsigned;
};

// Sizes the fill leaves alone are 0 in a new description.
const FillCase kFillCases[] = {
    {0, kEither, 78, "", "", "", "", "", 0, 0, 0, 1, 1, 0, "", true},
    {1, kEither, 38, "SQL_CHAR", "CHAR", "length", "'", "'", 0, 0, 0, 1, 1, 0, "C", true},
    {12, kEither, 39, "SQL_VARCHAR", "VARCHAR", "length", "'", "'", 0, 0, 0, 1, 1, 0, "C", true},
    {-1, kEither, 40, "SQL_LONGVARCHAR", "LONGVARCHAR", "length", "'", "'", 0, 0, 0, 1, 1, 0, "CL", true},
    {-8, kEither, 41, "SQL_WCHAR", "WCHAR", "max length", "'", "'", 0, 0, 0, 0, 0, 0, "W", true},
    {-9, kEither, 42, "SQL_WVARCHAR", "WVARCHAR", "length", "'", "'", 0, 0, 0, 0, 0, 0, "W", true},
    {-10, kEither, 43, "SQL_WLONGVARCHAR", "WLONGVARCHAR", "length", "'", "'", 0, 0, 0, 0, 0, 0, "LW", true},
    {-7, kEither, 44, "SQL_BIT", "BIT", "", "", "", 1, 1, 1, 1, 1, 0, "", true},
    {-2, kEither, 45, "SQL_BINARY", "BINARY", "length", "0x", "", 0, 0, 0, 1, 1, 0, "B", true},
    {-3, kEither, 46, "SQL_VARBINARY", "VARBINARY", "length", "0x", "", 0, 0, 0, 1, 1, 0, "B", true},
    {-4, kEither, 47, "SQL_LONGVARBINARY", "LONGVARBINARY", "length", "0x", "", 0, 0, 0, 1, 1, 0, "BL", true},
    {2, kEither, 48, "SQL_NUMERIC", "NUMERIC", "precision,scale", "", "", 0, 0, 40, 38, 38, 10, "E", false},
    {3, kEither, 49, "SQL_DECIMAL", "DECIMAL", "precision,scale", "", "", 0, 0, 40, 38, 38, 10, "E", false},
    {-6, kSigned, 50, "SQL_TINYINT", "STINYINT", "", "", "", 3, 4, 1, 3, 3, 0, "I", false},
    {-6, kUnsigned, 51, "SQL_TINYINT", "UTINYINT", "", "", "", 3, 3, 1, 3, 3, 0, "I", true},
    {5, kSigned, 52, "SQL_SMALLINT", "SSMALLINT", "", "", "", 5, 6, 2, 5, 5, 0, "I", false},
    {5, kUnsigned, 53, "SQL_SMALLINT", "USMALLINT", "", "", "", 5, 5, 2, 5, 5, 0, "I", true},
    {4, kSigned, 54, "SQL_INTEGER", "SINTEGER", "", "", "", 10, 11, 4, 10, 10, 0, "I", false},
    {4, kUnsigned, 55, "SQL_INTEGER", "UINTEGER", "", "", "", 10, 10, 4, 10, 10, 0, "I", true},
    {-5, kSigned, 56, "SQL_BIGINT", "SBIGINT", "", "", "", 19, 20, 20, 19, 19, 0, "I", false},
    {-5, kUnsigned, 57, "SQL_BIGINT", "UBIGINT", "", "", "", 20, 20, 20, 20, 19, 0, "I", true},
    {7, kEither, 58, "SQL_REAL", "REAL", "", "", "", 7, 14, 4, 24, 24, 2, "A", false},
    {6, kEither, 59, "SQL_FLOAT", "FLOAT", "", "", "", 15, 24, 8, 53, 53, 2, "A", false},
    {8, kEither, 60, "SQL_DOUBLE", "DOUBLE", "", "", "", 15, 24, 8, 53, 53, 2, "A", false},
    {9, kEither, 61, "SQL_DATE", "DATE", "", "'", "'", 10, 10, 6, 0, 10, 0, "D", true},
    {91, kEither, 61, "SQL_TYPE_DATE", "TYPE_DATE", "", "'", "'", 10, 10, 6, 0, 10, 0, "D", true},
    {10, kEither, 62, "SQL_TIME", "TIME", "", "'", "'", 8, 8, 6, 0, 8, 0, "DS", true},
    {92, kEither, 62, "SQL_TYPE_TIME", "TYPE_TIME", "", "'", "'", 8, 8, 6, 0, 8, 0, "DS", true},
    {11, kEither, 63, "SQL_TIMESTAMP", "TIMESTAMP", "", "'", "'", 26, 26, 16, 6, 26, 0, "DS", true},
    {93, kEither, 63, "SQL_TYPE_TIMESTAMP", "TYPE_TIMESTAMP", "", "'", "'", 26, 26, 16, 6, 26, 0, "DS", true},
    {-11, kEither, 77, "SQL_GUID", "GUID", "", "", "", 36, 36, 16, 16, 36, 0, "", true},
    {101, kEither, 75, "SQL_INTERVAL_YEAR", "INTERVAL_YEAR", "precision", "", "", 2, 3, 34, 0, 2, 0, "V",
     true},
    {102, kEither, 73, "SQL_INTERVAL_MONTH", "INTERVAL_MONTH", "precision", "", "", 2, 3, 34, 0, 2, 0, "V",
     true},
    {103, kEither, 64, "SQL_INTERVAL_DAY", "INTERVAL_DAY", "precision", "", "", 2, 3, 34, 0, 2, 0, "V", true},
    {104, kEither, 68, "SQL_INTERVAL_HOUR", "INTERVAL_HOUR", "precision", "", "", 2, 3, 34, 0, 2, 0, "V",
     true},
    {105, kEither, 71, "SQL_INTERVAL_MINUTE", "INTERVAL_MINUTE", "precision", "", "", 2, 3, 34, 0, 2, 0, "V",
     true},
    {106, kEither, 74, "SQL_INTERVAL_SECOND", "INTERVAL_SECOND", "precision", "", "", 9, 10, 34, 6, 2, 0, "V",
     true},
    {107, kEither, 76, "SQL_INTERVAL_YEAR_TO_MONTH", "INTERVAL_YEAR_TO_MONTH", "precision", "", "", 5, 6, 34,
     0, 2, 0, "V", true},
    {108, kEither, 65, "SQL_INTERVAL_DAY_TO_HOUR", "INTERVAL_DAY_TO_HOUR", "precision", "", "", 5, 6, 34, 0,
     2, 0, "V", true},
    {109, kEither, 66, "SQL_INTERVAL_DAY_TO_MINUTE", "INTERVAL_DAY_TO_MINUTE", "precision", "", "", 8, 9, 34,
     0, 2, 0, "V", true},
    {110, kEither, 67, "SQL_INTERVAL_DAY_TO_SECOND", "INTERVAL_DAY_TO_SECOND", "precision", "", "", 18, 19,
     34, 6, 2, 0, "V", true},
    {111, kEither, 69, "SQL_INTERVAL_HOUR_TO_MINUTE", "INTERVAL_HOUR_TO_MINUTE", "precision", "", "", 5, 6,
     34, 0, 2, 0, "V", true},
    {112, kEither, 70, "SQL_INTERVAL_HOUR_TO_SECOND", "INTERVAL_HOUR_TO_SECOND", "precision", "", "", 15, 16,
     34, 6, 2, 0, "V", true},
    {113, kEither, 72, "SQL_INTERVAL_MINUTE_TO_SECOND", "INTERVAL_MINUTE_TO_SECOND", "precision", "", "", 12,
     13, 34, 6, 2, 0, "V", true},
};

TEST_F(TypeMetadataFixture, FillsEverySqlTypeForBothSignednessFlags) {
    for (const FillCase& c : kFillCases) {
        for (bool askUnsigned : {false, true}) {
            if ((c.asked == kSigned && askUnsigned) || (c.asked == kUnsigned && !askUnsigned)) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "code " << c.code << (askUnsigned ? " unsigned" : " signed"));
            AutoPtr<SqlTypeMetadata> m =
                SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(c.code, askUnsigned, 7);
            ASSERT_TRUE(m);
            EXPECT_EQ(m->GetTDWType(), c.tdwType);
            EXPECT_EQ(m->GetSqlType(), c.code);
            EXPECT_EQ(m->GetTypeVariant(), 0);
            EXPECT_EQ(m->GetVerboseType(), SqlDataTypeUtilities::GetVerboseType(c.code));
            EXPECT_EQ(m->GetDatetimeIntervalCode(), SqlDataTypeUtilities::GetDatetimeIntervalCode(c.code));
            EXPECT_EQ(m->GetTypeName(), orvex_wstring(c.typeName));
            EXPECT_EQ(m->GetLocalTypeName(), orvex_wstring(c.localTypeName));
            EXPECT_EQ(m->GetCreateParams(), orvex_wstring(c.createParams));
            EXPECT_EQ(m->GetLiteralPrefix(), orvex_wstring(c.prefix));
            EXPECT_EQ(m->GetLiteralSuffix(), orvex_wstring(c.suffix));
            EXPECT_EQ(m->GetStoredColumnSize(), c.columnSize);
            EXPECT_EQ(m->GetStoredDisplaySize(), c.displaySize);
            EXPECT_EQ(m->GetOctetLength(), c.octetLength);
            EXPECT_EQ(m->GetPrecision(), c.precision);
            EXPECT_EQ(m->GetScale(), 0);
            EXPECT_EQ(m->GetLength(), c.length);
            EXPECT_EQ(m->GetRadix(), c.radix);
            EXPECT_EQ(SqlTypeMetadataFactoryFlagLetters(*m), c.flags);
            EXPECT_EQ(m->IsUnsigned(), c.isUnsigned);
            const std::string flags = c.flags;
            const bool isWide = flags.find('W') != std::string::npos;
            EXPECT_EQ(m->IsWideStorage(), isWide);
            EXPECT_EQ(m->GetEncoding(), isWide ? kDatabaseWCharEncoding : kDatabaseCharEncoding);
            EXPECT_EQ(m->GetAttachedBuffer(), flags.find_first_of("BCW") != std::string::npos ? 7 : 0);
            EXPECT_EQ(m->IsPrecisionBearing(), flags.find_first_of("AESV") != std::string::npos);
            EXPECT_FALSE(m->IsFixedPrecScale());
            EXPECT_EQ(m->GetCustomAttribute(), 0);
        }
    }
}

TEST_F(TypeMetadataFixture, UnknownCodeThrowsWithNameAndCodeAfterSettingTheCodeFields) {
    for (int16_t code : {int16_t{999}, int16_t{13}, int16_t{-32768}}) {
        SCOPED_TRACE(code);
        ExpectThrows<SupportException>(
            [&] { SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(code, false, 0); },
            "SQLTypeNotSupported", {"UNKNOWN", std::to_string(code)});
    }
    // The type name comes from the installed utilities, so a data source names its own codes.
    class Naming : public SqlDataTypeUtilities {
    public:
        orvex_wstring GetTypeName(int16_t) const override { return orvex_wstring("SQL_SPECIAL"); }
    };
    SqlDataTypeUtilities::InstallInstance(AutoPtr<SqlDataTypeUtilities>(new Naming()));
    SqlTypeMetadata m;
    ExpectThrows<SupportException>(
        [&] { SqlTypeMetadataFactory::GetInstance().InitializeSqlTypeMetadata(m, 150, false, 0); },
        "SQLTypeNotSupported", {"SQL_SPECIAL", "150"});
    EXPECT_EQ(m.GetSqlType(), 150);
    EXPECT_TRUE(m.IsUnsigned());
    EXPECT_EQ(m.GetTDWType(), TDW_SQL_NOTYPE);
}

// Descriptions are filled from ready ones made once: what the fill must leave (declared sizes, the
// data source's attribute) or take from the call (the attached buffer, today's encodings) must not come
// from the ready copy.
TEST_F(TypeMetadataFixture, ReFillKeepsDeclaredSizesAndTakesTheCallsSettings) {
    SqlTypeMetadataFactory& factory = SqlTypeMetadataFactory::GetInstance();
    AutoPtr<SqlTypeMetadata> m = factory.CreateNewSqlTypeMetadata(12, false, 3);
    m->SetColumnSize(50);
    m->SetDisplaySize(60);
    m->SetOctetLength(70);
    m->SetCustomAttribute(9);

    factory.InitializeSqlTypeMetadata(*m, -9, false, 4);
    EXPECT_EQ(m->GetTypeName(), orvex_wstring("SQL_WVARCHAR"));
    EXPECT_EQ(m->GetStoredColumnSize(), 50u);
    EXPECT_EQ(m->GetStoredDisplaySize(), 60u);
    EXPECT_EQ(m->GetOctetLength(), 70u);
    EXPECT_EQ(m->GetCustomAttribute(), 9);
    EXPECT_EQ(m->GetAttachedBuffer(), 4);

    factory.InitializeSqlTypeMetadata(*m, 4, true, 4);
    EXPECT_EQ(m->GetLocalTypeName(), orvex_wstring("UINTEGER"));
    EXPECT_EQ(m->GetStoredColumnSize(), 10u);
    EXPECT_EQ(m->GetStoredDisplaySize(), 10u);
    EXPECT_EQ(m->GetOctetLength(), 4u);
    EXPECT_EQ(m->GetCustomAttribute(), 9);
    EXPECT_EQ(m->GetAttachedBuffer(), 0);

    orvex_wstring::SetDatabaseCharEncoding(ENC_CP1252);
    orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF32_LE);
    EXPECT_EQ(factory.CreateNewSqlTypeMetadata(1, false, 0)->GetEncoding(), ENC_CP1252);
    EXPECT_EQ(factory.CreateNewSqlTypeMetadata(-8, false, 0)->GetEncoding(), ENC_UTF32_LE);
}

// Records the hook calls and answers them when told to.
class RecordingFactory : public SqlTypeMetadataFactory {
public:
    int createCalls = 0;
    int resetCalls = 0;
    int signednessCalls = 0;
    bool handleReset = false;
    bool handleSignedness = false;

protected:
    AutoPtr<SqlTypeMetadata> CreateCustomSqlTypeMetadata(int16_t in_sqlType, bool, int32_t) override {
        ++createCalls;
        if (in_sqlType != 150) {
            return nullptr;
        }
        AutoPtr<SqlTypeMetadata> custom(new SqlTypeMetadata());
        custom->SetSqlType(150);
        return custom;
    }
    bool ResetCustomSqlTypeMetadata(int16_t, SqlTypeMetadata&) override {
        ++resetCalls;
        return handleReset;
    }
    bool SetCustomSignedness(SqlTypeMetadata&, bool) override {
        ++signednessCalls;
        return handleSignedness;
    }
};

// A description made as a value, or in a place the caller keeps, is the one made on the heap, custom
// hook and signedness hook included; made in place, it replaces whatever the place held.
TEST_F(TypeMetadataFixture, DescriptionsMadeAsValuesMatchNewOnes) {
    auto* factory = new RecordingFactory();
    SqlTypeMetadataFactory::InstallInstance(AutoPtr<SqlTypeMetadataFactory>(factory));
    struct ValueCase {
        int16_t code;
        bool isUnsigned;
    };
    const auto expectSame = [](const SqlTypeMetadata& value, const SqlTypeMetadata& made) {
        EXPECT_EQ(value.GetSqlType(), made.GetSqlType());
        EXPECT_EQ(value.GetTDWType(), made.GetTDWType());
        EXPECT_EQ(value.IsUnsigned(), made.IsUnsigned());
        EXPECT_EQ(value.GetEncoding(), made.GetEncoding());
        EXPECT_EQ(value.GetLength(), made.GetLength());
        EXPECT_EQ(value.GetOctetLength(), made.GetOctetLength());
        EXPECT_EQ(value.GetPrecision(), made.GetPrecision());
        EXPECT_EQ(value.GetScale(), made.GetScale());
        EXPECT_EQ(value.GetTypeName(), made.GetTypeName());
    };
    std::optional<SqlTypeMetadata> place;
    for (const ValueCase& c : {ValueCase{1, false}, ValueCase{-8, false}, ValueCase{3, false},
                               ValueCase{4, true}, ValueCase{93, false}, ValueCase{150, false}}) {
        SCOPED_TRACE(c.code);
        AutoPtr<SqlTypeMetadata> made = factory->CreateNewSqlTypeMetadata(c.code, c.isUnsigned, 0);
        const int createCalls = factory->createCalls;
        const int signednessCalls = factory->signednessCalls;
        const SqlTypeMetadata value = factory->MakeNewSqlTypeMetadata(c.code, c.isUnsigned, 0);
        EXPECT_EQ(factory->createCalls, createCalls + 1);
        EXPECT_EQ(factory->signednessCalls - signednessCalls, c.code == 3 ? 1 : 0);
        expectSame(value, *made);

        // The place still holds the previous case's description, with a length of its own.
        if (place) {
            place->SetLengthOrIntervalPrecision(77);
        }
        SqlTypeMetadata& inPlace = factory->EmplaceNewSqlTypeMetadata(place, c.code, c.isUnsigned, 0);
        EXPECT_EQ(&inPlace, &*place);
        EXPECT_EQ(factory->createCalls, createCalls + 2);
        EXPECT_EQ(factory->signednessCalls - signednessCalls, c.code == 3 ? 2 : 0);
        expectSame(inPlace, *made);
    }
    ExpectThrows<SupportException>([&] { factory->MakeNewSqlTypeMetadata(14, false, 0); },
                                   "SQLTypeNotSupported", {"UNKNOWN", "14"});
    ExpectThrows<SupportException>([&] { factory->EmplaceNewSqlTypeMetadata(place, 14, false, 0); },
                                   "SQLTypeNotSupported", {"UNKNOWN", "14"});
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->GetSqlType(), 150) << "a code without a type leaves the place as it was";
}

TEST_F(TypeMetadataFixture, HooksOfTheInstalledFactoryAnswerFirst) {
    auto* factory = new RecordingFactory();
    SqlTypeMetadataFactory::InstallInstance(AutoPtr<SqlTypeMetadataFactory>(factory));

    AutoPtr<SqlTypeMetadata> custom = factory->CreateNewSqlTypeMetadata(150, false, 0);
    EXPECT_EQ(custom->GetSqlType(), 150);

    // DECIMAL asks the installed factory to make it signed during the fill.
    AutoPtr<SqlTypeMetadata> decimal = factory->CreateNewSqlTypeMetadata(3, false, 0);
    EXPECT_EQ(factory->signednessCalls, 1);
    EXPECT_FALSE(decimal->IsUnsigned());

    AutoPtr<SqlTypeMetadata> integer = factory->CreateNewSqlTypeMetadata(4, false, 0);
    EXPECT_EQ(factory->signednessCalls, 1) << "integers set their signedness directly";

    // Asking for the signedness it already has asks no hook.
    integer->SetUnsigned(false);
    EXPECT_EQ(factory->signednessCalls, 1);
    integer->SetUnsigned(true);
    EXPECT_EQ(factory->signednessCalls, 2);
    EXPECT_EQ(integer->GetTDWType(), TDW_SQL_UINTEGER);
    EXPECT_EQ(integer->GetStoredDisplaySize(), 10u);
    EXPECT_EQ(integer->GetLocalTypeName(), orvex_wstring("UINTEGER"));

    factory->handleSignedness = true;
    integer->SetUnsigned(false);
    EXPECT_EQ(integer->GetTDWType(), TDW_SQL_UINTEGER) << "a handled hook leaves the description to it";

    factory->handleReset = true;
    factory->ChangeSqlType(12, *integer);
    EXPECT_EQ(integer->GetSqlType(), 4);
    factory->handleReset = false;
    factory->ChangeSqlType(12, *integer);
    EXPECT_EQ(integer->GetSqlType(), 12);
    EXPECT_EQ(factory->resetCalls, 2);
}

TEST_F(TypeMetadataFixture, SetUnsignedOnANonIntegerOnlyStoresTheFlag) {
    AutoPtr<SqlTypeMetadata> varchar =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(12, false, 0);
    SqlTypeMetadata before(*varchar);
    varchar->SetUnsigned(false);
    EXPECT_FALSE(varchar->IsUnsigned());
    EXPECT_EQ(varchar->GetTDWType(), before.GetTDWType());
    EXPECT_EQ(varchar->GetLocalTypeName(), before.GetLocalTypeName());
}

TEST_F(TypeMetadataFixture, ReTypingKeepsWhatTheNewTypeCanUse) {
    SqlTypeMetadataFactory& factory = SqlTypeMetadataFactory::GetInstance();

    AutoPtr<SqlTypeMetadata> decimal = factory.CreateNewSqlTypeMetadata(3, false, 0);
    decimal->SetPrecision(10);
    decimal->SetScale(2);
    factory.ResetSqlTypeMetadata(2, *decimal);
    EXPECT_EQ(decimal->GetTDWType(), TDW_SQL_NUMERIC);
    EXPECT_EQ(decimal->GetPrecision(), 38);
    EXPECT_EQ(decimal->GetScale(), 0);
    EXPECT_EQ(decimal->GetOctetLength(), 40u);

    AutoPtr<SqlTypeMetadata> varchar = factory.CreateNewSqlTypeMetadata(12, false, 5);
    varchar->SetLengthOrIntervalPrecision(100);
    varchar->SetScale(3);
    factory.ResetSqlTypeMetadata(-9, *varchar);
    EXPECT_EQ(varchar->GetTDWType(), TDW_SQL_WVARCHAR);
    EXPECT_EQ(varchar->GetLength(), 100u);
    EXPECT_EQ(varchar->GetScale(), 3);
    EXPECT_EQ(varchar->GetAttachedBuffer(), 5);

    AutoPtr<SqlTypeMetadata> narrow = factory.CreateNewSqlTypeMetadata(12, false, 0);
    narrow->SetLengthOrIntervalPrecision(100);
    narrow->SetScale(3);
    factory.ResetSqlTypeMetadata(12, *narrow);
    EXPECT_EQ(narrow->GetLength(), 1u);
    EXPECT_EQ(narrow->GetScale(), 3);

    AutoPtr<SqlTypeMetadata> untyped = factory.CreateNewSqlTypeMetadata(0, false, 0);
    factory.ResetSqlTypeMetadata(-6, *untyped);
    EXPECT_EQ(untyped->GetTDWType(), TDW_SQL_UTINYINT);

    // A typed description keeps its signedness across the change.
    AutoPtr<SqlTypeMetadata> real = factory.CreateNewSqlTypeMetadata(7, false, 0);
    factory.ResetSqlTypeMetadata(-6, *real);
    EXPECT_EQ(real->GetTDWType(), TDW_SQL_STINYINT);

    AutoPtr<SqlTypeMetadata> timestamp = factory.CreateNewSqlTypeMetadata(93, false, 0);
    timestamp->SetLengthOrIntervalPrecision(23);
    timestamp->SetPrecision(3);
    factory.ResetSqlTypeMetadata(92, *timestamp);
    EXPECT_EQ(timestamp->GetLength(), 23u);
    EXPECT_EQ(timestamp->GetPrecision(), 0);

    ExpectThrows<SupportException>([&] { factory.ResetSqlTypeMetadata(14, *timestamp); },
                                   "SQLTypeNotSupported", {"UNKNOWN", "14"});
}

}  // namespace
}  // namespace Orvex::Support
