#include "SQLEngine/DSIExt/DSIExtPropertySnapshot.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AttributeData;
using Support::orvex_wstring;
using Testing::EngineErrorParams;

Support::AutoPtr<AttributeData> Text(const char16_t* text) {
    return text == nullptr ? AttributeData::MakeNewWString(Support::AutoPtr<orvex_wstring>())
                           : AttributeData::MakeNewWString(orvex_wstring(text));
}

// The engine's own keys are found in place and the others in the map: both must answer as the map
// the snapshot was copied from, present or absent, switch or not.
TEST(DSIExtPropertySnapshot, AnswersAsTheCopiedProperties) {
    DSIExtPropertySnapshot::PropertyMap source;
    source.emplace(0, Text(u"Y"));
    source.emplace(1, Text(u"y"));
    source.emplace(2, Text(u"YES"));
    source.emplace(3, Text(nullptr));
    source.emplace(4, AttributeData::MakeNewUInt32(1));
    source.emplace(5, Text(u"N"));
    source.emplace(11, Text(u"Y"));
    source.emplace(12, Text(u"Y"));
    source.emplace(40, Text(u"N"));
    source.emplace(-1, Text(u"Y"));
    auto snapshot = std::make_unique<DSIExtPropertySnapshot>(source);
    // The type of each key's value, or -1 where there is none.
    std::vector<int32_t> types;
    for (int32_t key = -2; key <= 41; ++key) {
        auto found = source.find(key);
        types.push_back(found == source.end() ? -1 : found->second->GetType());
    }
    // A deep copy: the engine may replace its values once the snapshot is made.
    source.clear();

    for (int32_t key = -2; key <= 41; ++key) {
        SCOPED_TRACE(key);
        const int32_t type = types[static_cast<size_t>(key + 2)];
        const AttributeData* copy = snapshot->Find(key);
        if (type < 0) {
            EXPECT_EQ(copy, nullptr);
            const std::vector<std::string> shown{std::to_string(key)};
            EXPECT_EQ(EngineErrorParams([&] { snapshot->Get(key); }, "InvalidDataEngineProp"), shown);
            EXPECT_EQ(EngineErrorParams([&] { snapshot->IsExactlyYes(key); }, "InvalidDataEngineProp"),
                      shown);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(snapshot->Get(key), copy);
        EXPECT_EQ(copy->GetType(), type);
        EXPECT_EQ(snapshot->IsExactlyYes(key), key == 0 || key == 11 || key == 12 || key == -1);
    }
    EXPECT_EQ(snapshot->Find(4)->GetUInt32Value(), 1u);
    EXPECT_EQ(snapshot->Find(3)->GetWStringValue(), nullptr);
}

// A switch read through a context is the one frozen at its Prepare, not the engine's latest.
TEST(DSIExtPropertySnapshot, ContextsKeepTheSwitchesOfTheirTime) {
    Testing::TestEngine test;
    auto before = test.MakeContext();
    test.SetEngineSwitch(5, u"N");
    auto after = test.MakeContext();
    test.SetEngineSwitch(5, u"Y");
    auto last = test.MakeContext();
    EXPECT_TRUE(before->IsEngineSwitchOn(5));
    EXPECT_FALSE(after->IsEngineSwitchOn(5));
    EXPECT_TRUE(last->IsEngineSwitchOn(5));
    EXPECT_EQ(*after->GetProperty(5)->GetWStringValue(), orvex_wstring(u"N"));
}

}  // namespace
}  // namespace Orvex::SQLEngine
