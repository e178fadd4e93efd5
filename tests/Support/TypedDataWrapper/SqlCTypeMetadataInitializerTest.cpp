#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"

#include <string>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/BadPrecisionException.h"
#include "Support/InvalidArgumentException.h"
#include "TypeMetadataFixture.h"

namespace Orvex::Support {
namespace {

std::string SqlCTypeMetadataInitializerFlagLetters(const TypeMetadata& in_metadata) {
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

struct CCase {
    int16_t code;
    int tdwType;
    bool isFixedSize;
    uint64_t size;
    int16_t precision;
    int16_t scale;
    uint64_t length;
    int32_t radix;
    const char* flags;
    bool typeClassFlag;
};

const CCase kCCases[] = {
    {1, 0, false, 0, 1, 0, 1, 0, "C", false},   {-8, 2, false, 0, 0, 0, 0, 0, "W", false},
    {-2, 3, false, 0, 1, 0, 1, 0, "B", false},  {-7, 1, true, 1, 0, 0, 0, 0, "", true},
    {2, 4, true, 19, 38, 0, 38, 10, "E", true}, {-26, 5, true, 1, 0, 0, 0, 0, "I", false},
    {-28, 6, true, 1, 0, 0, 0, 0, "I", false},  {-6, 6, true, 1, 0, 0, 0, 0, "I", false},
    {-25, 8, true, 8, 0, 0, 0, 0, "I", false},  {-27, 9, true, 8, 0, 0, 0, 0, "I", false},
    {-15, 10, true, 2, 0, 0, 0, 0, "I", false}, {5, 10, true, 2, 0, 0, 0, 0, "I", false},
    {-17, 11, true, 2, 0, 0, 0, 0, "I", false}, {-16, 13, true, 4, 0, 0, 0, 0, "I", false},
    {4, 13, true, 4, 0, 0, 0, 0, "I", false},   {-18, 14, true, 4, 0, 0, 0, 0, "I", false},
    {7, 16, true, 4, 24, 0, 24, 2, "A", true},  {8, 17, true, 8, 53, 0, 53, 2, "A", true},
    {9, 18, true, 6, 0, 0, 0, 0, "D", false},   {91, 18, true, 6, 0, 0, 0, 0, "D", false},
    {10, 19, true, 6, 0, 0, 0, 0, "DS", true},  {92, 19, true, 6, 0, 0, 0, 0, "DS", true},
    {11, 20, true, 16, 6, 6, 0, 0, "DS", true}, {93, 20, true, 16, 6, 6, 0, 0, "DS", true},
    {103, 21, true, 28, 0, 0, 2, 0, "V", true}, {108, 22, true, 28, 0, 0, 2, 0, "V", true},
    {109, 23, true, 28, 0, 0, 2, 0, "V", true}, {110, 24, true, 28, 6, 6, 2, 0, "V", true},
    {104, 25, true, 28, 0, 0, 2, 0, "V", true}, {111, 26, true, 28, 0, 0, 2, 0, "V", true},
    {112, 27, true, 28, 6, 6, 2, 0, "V", true}, {105, 28, true, 28, 0, 0, 2, 0, "V", true},
    {113, 29, true, 28, 6, 6, 2, 0, "V", true}, {102, 30, true, 28, 0, 0, 2, 0, "V", true},
    {106, 31, true, 28, 6, 6, 2, 0, "V", true}, {101, 32, true, 28, 0, 0, 2, 0, "V", true},
    {107, 33, true, 28, 0, 0, 2, 0, "V", true}, {-11, 34, false, 8, 16, 0, 16, 0, "", true},
    {99, 35, false, 0, 0, 0, 0, 0, "", false},
};

TEST_F(TypeMetadataFixture, FillsEveryCType) {
    for (const CCase& c : kCCases) {
        SCOPED_TRACE(c.code);
        SqlCTypeMetadata m;
        SqlCTypeMetadataInitializer::InitializeCTypeMetadata(c.code, m, true);
        EXPECT_EQ(m.GetCType(), c.code);
        EXPECT_EQ(m.GetTDWType(), c.tdwType);
        EXPECT_EQ(m.IsFixedSize(), c.isFixedSize);
        EXPECT_EQ(m.GetFixedOctetLength(), c.size);
        EXPECT_EQ(m.GetPrecision(), c.precision);
        EXPECT_EQ(m.GetScale(), c.scale);
        EXPECT_EQ(m.GetLength(), c.length);
        EXPECT_EQ(m.GetRadix(), c.radix);
        EXPECT_EQ(SqlCTypeMetadataInitializerFlagLetters(m), c.flags);
        EXPECT_EQ(m.GetTypeClassFlag(), c.typeClassFlag);
        EXPECT_EQ(m.GetEncoding(), c.code == 1 ? kAnsiCharEncoding : kDriverManagerEncoding);
        EXPECT_TRUE(m.HasDefaultLeadingPrecision());
        EXPECT_TRUE(m.HasDefaultPrecision());
    }
}

TEST_F(TypeMetadataFixture, UnknownCTypeThrowsAfterTheSetTypeStep) {
    for (int16_t code : {int16_t{3}, int16_t{6}, int16_t{12}, int16_t{-29}, int16_t{0}, int16_t{32767}}) {
        SCOPED_TRACE(code);
        SqlCTypeMetadata m;
        try {
            SqlCTypeMetadataInitializer::InitializeCTypeMetadata(code, m, true);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidArgumentException& e) {
            ExpectErrorPrefix(e, "InvalidArgumentParam",
                              {"in_sqlCType", "TypedDataWrapper\\SqlCTypeMetadataInitializer"});
            EXPECT_EQ(e.GetMessageParams().size(), 3u);
        }
        EXPECT_EQ(m.GetCType(), code);
        EXPECT_EQ(m.GetEncoding(), kDriverManagerEncoding);
    }
}

TEST_F(TypeMetadataFixture, ReTypingKeepsWhatTheNewCTypeCanUse) {
    SqlCTypeMetadata m;
    SqlCTypeMetadataInitializer::InitializeCTypeMetadata(4, m, true);
    m.SetLength(5);
    m.SetPrecision(7);
    m.SetScale(2);
    SqlCTypeMetadataInitializer::ResetCTypeMetadata(5, m);
    EXPECT_EQ(m.GetTDWType(), TDW_SQL_C_SSHORT);
    EXPECT_EQ(m.GetLength(), 5u);
    EXPECT_EQ(m.GetPrecision(), 7);
    EXPECT_EQ(m.GetScale(), 2);

    SqlCTypeMetadataInitializer::ResetCTypeMetadata(2, m);
    EXPECT_EQ(m.GetPrecision(), 38);
    EXPECT_EQ(m.GetScale(), 0);
    EXPECT_EQ(m.GetLength(), 38u);

    m.SetScale(4);
    m.SetLength(9);
    SqlCTypeMetadataInitializer::ResetCTypeMetadata(8, m);
    EXPECT_EQ(m.GetScale(), 4);
    EXPECT_EQ(m.GetLength(), 53u);

    m.SetLength(9);
    m.SetPrecision(3);
    SqlCTypeMetadataInitializer::ResetCTypeMetadata(93, m);
    EXPECT_EQ(m.GetLength(), 9u);
    EXPECT_EQ(m.GetPrecision(), 6);

    m.SetLength(5);
    SqlCTypeMetadataInitializer::ResetCTypeMetadata(110, m);
    EXPECT_EQ(m.GetLength(), 2u);
}

TEST_F(TypeMetadataFixture, ReTypingToTheSameTypeKeepsFlagsAndEncoding) {
    SqlCTypeMetadata m;
    SqlCTypeMetadataInitializer::InitializeCTypeMetadata(1, m, true);
    m.SetCharacter(false);
    SqlCTypeMetadataInitializer::ResetCTypeMetadata(1, m);
    EXPECT_TRUE(m.IsCharacter()) << "the row's flags are set in any case";
    EXPECT_EQ(m.GetEncoding(), kAnsiCharEncoding);

    // Without the set-type step the seconds intervals still take the wide encoding.
    SqlCTypeMetadataInitializer::InitializeCTypeMetadata(106, m, false);
    EXPECT_EQ(m.GetEncoding(), kDriverManagerEncoding);
    EXPECT_EQ(m.GetCType(), 1);
}

TEST(SqlCTypeMetadata, ValidateChecksNumericPrecisionOnly) {
    SqlCTypeMetadata m;
    SqlCTypeMetadataInitializer::InitializeCTypeMetadata(2, m, true);
    m.SetPrecision(-1);
    ExpectThrows<BadPrecisionException>([&] { m.Validate(); }, "PrecLessThanZero", {});
    SqlCTypeMetadataInitializer::InitializeCTypeMetadata(4, m, true);
    m.SetPrecision(-1);
    EXPECT_NO_THROW(m.Validate());
}

}  // namespace
}  // namespace Orvex::Support
