#include "Support/ConnectionSetting.h"

#include <vector>

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

TEST(ConnectionSetting, StartsWithNullLabelAndNoValues) {
    const ConnectionSetting setting;
    orvex_wstring label(u"old");
    setting.GetLabel(label);
    EXPECT_TRUE(label.IsNull());
    EXPECT_TRUE(setting.GetValues().empty());
    EXPECT_TRUE(setting.IsOptional());
    EXPECT_TRUE(ConnectionSetting(SETTING_REQUIRED).IsRequired());
    EXPECT_TRUE(ConnectionSetting(SETTING_SINGLE_VALUED).IsSingleValued());
}

TEST(ConnectionSetting, SetValuesIgnoresListsItCannotHold) {
    const std::vector<Variant> old = {Variant("a"), Variant("b")};
    struct Case {
        const char* name;
        int32_t kind;
        std::vector<Variant> values;
        bool taken;
    };
    const Case cases[] = {
        {"Empty", SETTING_OPTIONAL, {}, false},
        {"HoldsNull", SETTING_REQUIRED, {Variant("x"), Variant()}, false},
        {"TwoForSingleValued", SETTING_SINGLE_VALUED, {Variant("x"), Variant("y")}, false},
        {"OneForSingleValued", SETTING_SINGLE_VALUED, {Variant("x")}, true},
        {"ManyForRequired", SETTING_REQUIRED, {Variant("x"), Variant("y"), Variant(uint16_t{3})}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionSetting setting(SETTING_OPTIONAL);
        setting.SetValues(old);
        setting.SetKind(c.kind);
        setting.SetValues(c.values);
        EXPECT_EQ(setting.GetValues(), c.taken ? c.values : old);
    }
}

TEST(ConnectionSetting, AddValueDropsNullAndSecondSingleValue) {
    ConnectionSetting single(SETTING_SINGLE_VALUED);
    single.AddValue(Variant());
    EXPECT_TRUE(single.GetValues().empty());
    single.AddValue(Variant("first"));
    single.AddValue(Variant("second"));
    EXPECT_EQ(single.GetValues(), std::vector<Variant>{Variant("first")});

    ConnectionSetting optional;
    optional.AddValue(Variant("?"));
    optional.AddValue(Variant("?"));
    EXPECT_EQ(optional.GetValues().size(), 2u);
}

TEST(ConnectionSetting, CopiesAreIndependent) {
    ConnectionSetting original(SETTING_REQUIRED);
    original.SetLabel(orvex_wstring(u"Host"));
    original.AddValue(Variant("a"));
    ConnectionSetting copy(original);
    ConnectionSetting assigned;
    assigned = original;
    original.SetLabel(orvex_wstring(u"Changed"));
    original.AddValue(Variant("b"));
    original.SetKind(SETTING_OPTIONAL);
    for (const ConnectionSetting* setting : {&copy, &assigned}) {
        orvex_wstring label;
        setting->GetLabel(label);
        EXPECT_EQ(label, orvex_wstring(u"Host"));
        EXPECT_EQ(setting->GetValues(), std::vector<Variant>{Variant("a")});
        EXPECT_TRUE(setting->IsRequired());
    }
}

}  // namespace
}  // namespace Orvex::Support
