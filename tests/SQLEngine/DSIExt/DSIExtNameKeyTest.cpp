// Name keys: equal exactly when the names compare equal under the case rule, whichever way they are made.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtNameKey.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;

// The key written into room of the name's own length, and again with the room the first answer asks for.
std::u16string WrittenKey(const std::u16string& name, bool caseSensitive) {
    const int32_t length = static_cast<int32_t>(name.size());
    std::u16string room(name.size(), u'\0');
    int32_t written = DSIExtNameKey::Write(name.data(), length, caseSensitive, room.data(), length);
    if (written > length) {
        room.resize(static_cast<std::size_t>(written));
        written = DSIExtNameKey::Write(name.data(), length, caseSensitive, room.data(), written);
    }
    room.resize(static_cast<std::size_t>(written));
    return room;
}

// Letters whose folding is plain, lengthens the name (sharp s, the ligature) or meets an ASCII letter
// (the Kelvin sign), so that random names often compare equal without case.
constexpr char16_t kNameKeyAlphabet[] = {u'a',      u'A',      u'k',      u'K',      u's',
                                         u'S',      u'_',      u'1',      u'\u212a', u'\u00df',
                                         u'\u1e9e', u'\ufb00', u'\u00e9', u'\u00c9', u'f'};

TEST(DSIExtNameKey, KeysAreEqualExactlyWhenTheNamesAre) {
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::size_t> letter(0, std::size(kNameKeyAlphabet) - 1);
    std::uniform_int_distribution<int> length(0, 3);
    auto randomName = [&] {
        std::u16string name;
        for (int i = length(random); i > 0; --i) {
            name += kNameKeyAlphabet[letter(random)];
        }
        return name;
    };
    int equalPairs = 0;
    for (int i = 0; i < 6000; ++i) {
        const std::u16string left = randomName();
        const std::u16string right = randomName();
        for (const bool caseSensitive : {false, true}) {
            const orvex_wstring leftName(left);
            const std::u16string key = DSIExtNameKey::Make(leftName, caseSensitive);
            ASSERT_EQ(WrittenKey(left, caseSensitive), key);
            const bool equal = leftName.IsEqual(orvex_wstring(right), caseSensitive);
            ASSERT_EQ(DSIExtNameKey::Make(orvex_wstring(right), caseSensitive) == key, equal)
                << orvex_wstring(left).GetAsEncodedString(Support::ENC_UTF8) << " / "
                << orvex_wstring(right).GetAsEncodedString(Support::ENC_UTF8);
            equalPairs += equal && left != right;
        }
    }
    // The alphabet is small enough that the case rule matters often.
    EXPECT_GT(equalPairs, 20);
}

TEST(DSIExtNameKey, FoldingThatLengthensAsksForTheRoomItNeeds) {
    const std::u16string name = u"Stra\u00dfe";
    char16_t room[6];
    EXPECT_EQ(DSIExtNameKey::Write(name.data(), 6, false, room, 6), 7);
    EXPECT_EQ(WrittenKey(name, false), u"strasse");
    EXPECT_EQ(WrittenKey(name, true), name);
    EXPECT_EQ(DSIExtNameKey::Make(orvex_wstring(), false), u"");
    EXPECT_EQ(DSIExtNameKey::Make(orvex_wstring(u""), false), u"");
}

}  // namespace
}  // namespace Orvex::SQLEngine
