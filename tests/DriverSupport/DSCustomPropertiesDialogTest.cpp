#include "DriverSupport/DSCustomPropertiesDialog.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::DriverSupport {
namespace {

using Platform::DialogWindow;
using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;
using Properties = DSCustomPropertiesDialog::Properties;

constexpr int kList = 1084;

std::string PropertyUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string Joined(const Properties& properties) {
    std::string joined;
    for (const auto& [key, value] : properties) {
        joined += (joined.empty() ? "" : ",") + PropertyUtf8(key) + "=" + PropertyUtf8(value);
    }
    return joined;
}

Properties MakeProperties(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
    Properties properties;
    for (const auto& [key, value] : pairs) {
        properties[orvex_wstring(key)] = orvex_wstring(value);
    }
    return properties;
}

// What a person types into one edit dialog; cancel presses Cancel instead of OK.
struct Typed {
    std::u16string key;
    std::u16string value;
    bool cancel = false;
};

// Runs the list dialog on properties: act works on the list window, then OK (or Cancel) ends it. Each
// edit dialog that opens takes the next typed pair and records what it showed when it opened.
struct PropertyDialogRun {
    ScriptedDialogHost host;
    std::deque<Typed> typed;
    std::vector<std::string> shown;

    void Run(Properties& properties, const std::function<void(DialogWindow&)>& act, bool ok = true) {
        host.SetScript(DSDialogTemplates::EDIT_PROPERTY, [this](DialogWindow& window) {
            shown.push_back(PropertyUtf8(window.GetItemText(1050)) + "=" +
                            PropertyUtf8(window.GetItemText(1051)));
            ASSERT_FALSE(typed.empty());
            const Typed next = typed.front();
            typed.pop_front();
            window.UserType(1050, next.key);
            window.UserType(1051, next.value);
            if (next.cancel || !window.UserClick(Platform::IDOK)) {
                window.UserCancel();
            }
        });
        host.SetScript(DSDialogTemplates::SERVER_SIDE_PROPERTIES, [&](DialogWindow& window) {
            act(window);
            window.UserClick(ok ? Platform::IDOK : Platform::IDCANCEL);
        });
        DSCustomPropertiesDialog dialog(properties, DSDialogTemplates::SERVER_SIDE_PROPERTIES, "SSP_");
        EXPECT_EQ(1, dialog.Show(nullptr));
    }
};

TEST(DSCustomPropertiesDialog, AddsAndEditsPairsFindingDuplicatesInAnyLetterCase) {
    const auto add = [](DialogWindow& window) { EXPECT_TRUE(window.UserClick(1080)); };
    const auto editFirst = [](DialogWindow& window) { EXPECT_TRUE(window.UserDoubleClick(kList, 0)); };
    const struct {
        const char* name;
        std::function<void(DialogWindow&)> act;
        std::vector<Typed> typed;
        std::vector<int> answers;
        std::string expected;
        std::vector<std::string> shown;
        size_t messages;
    } cases[] = {
        {"another case, Cancel keeps the list",
         add,
         {{u"ABC", u"x"}},
         {Platform::IDCANCEL},
         "abc=1",
         {"="},
         1},
        {"another case, Retry reopens with the typed pair",
         add,
         {{u"ABC", u"x"}, {u"abd", u"y"}},
         {Platform::IDRETRY},
         "abc=1,abd=y",
         {"=", "ABC=x"},
         1},
        {"an edit that keeps its key", editFirst, {{u"abc", u" 2 "}}, {}, "abc=2", {"abc=1"}, 0},
        {"an edit to another case of its own key", editFirst, {{u"ABC", u"2"}}, {}, "ABC=2", {"abc=1"}, 0},
        {"a key that begins another", add, {{u"ab", u"x"}}, {}, "ab=x,abc=1", {"="}, 0},
        {"= in a value round-trips", add, {{u"k", u"a=b=c"}}, {}, "abc=1,k=a=b=c", {"="}, 0},
        {"a cancelled add", add, {{u"k", u"v", true}}, {}, "abc=1", {"="}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyDialogRun run;
        run.typed.assign(c.typed.begin(), c.typed.end());
        for (int answer : c.answers) {
            run.host.QueueAnswer(answer);
        }
        Properties properties = MakeProperties({{u"abc", u"1"}});
        run.Run(properties, c.act);
        EXPECT_EQ(c.expected, Joined(properties));
        EXPECT_EQ(c.shown, run.shown);
        const auto messages = run.host.Messages();
        ASSERT_EQ(c.messages, messages.size());
        if (!messages.empty()) {
            EXPECT_EQ(u"Duplicate key detected", messages[0].text);
            EXPECT_EQ(u"Duplicate Error", messages[0].caption);
            EXPECT_EQ(Platform::MB_RETRYCANCEL | Platform::MB_DEFBUTTON2,
                      messages[0].style & (Platform::MB_TYPEMASK | Platform::MB_DEFMASK));
        }
    }
}

TEST(DSCustomPropertiesDialog, KeepsOkDisabledForKeysTheStoreWouldReadBackOtherwise) {
    const struct {
        std::u16string key;
        std::u16string value;
        bool enabled;
    } cases[] = {
        {u"", u"v", false},
        {u"   ", u"v", false},
        {u"a=b", u"v", false},
        {u"[x]", u"v", false},
        {u"k", u"a\nb", false},
        {u"k", u"a\rb", false},
        // Behind the prefix these begin no comment.
        {u";x", u"v", true},
        {u" k ", u"", true},
        {u"k.v-1", u"a=b", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PropertyUtf8(orvex_wstring(c.key)));
        ScriptedDialogHost host;
        bool enabled = !c.enabled;
        host.SetScript(DSDialogTemplates::EDIT_PROPERTY, [&](DialogWindow& window) {
            EXPECT_FALSE(window.IsItemEnabled(Platform::IDOK));
            window.UserPaste(1050, c.key);
            window.UserPaste(1051, c.value);
            enabled = window.IsItemEnabled(Platform::IDOK);
            window.UserCancel();
        });
        host.SetScript(DSDialogTemplates::SERVER_SIDE_PROPERTIES, [](DialogWindow& window) {
            window.UserClick(1080);
            window.UserClick(Platform::IDOK);
        });
        Properties properties;
        DSCustomPropertiesDialog dialog(properties, DSDialogTemplates::SERVER_SIDE_PROPERTIES, "SSP_");
        dialog.Show(nullptr);
        EXPECT_EQ(c.enabled, enabled);
        EXPECT_TRUE(properties.empty());
    }
}

TEST(DSCustomPropertiesDialog, RemovesALineOnlyWhenConfirmedAndAnEmptyListEmptiesTheSet) {
    const struct {
        const char* name;
        std::vector<int> answers;
        bool ok;
        std::string expected;
        bool editEnabled;
    } cases[] = {
        {"No keeps the line", {Platform::IDNO}, true, "a=1,b=2", true},
        {"Yes removes it", {Platform::IDYES}, true, "b=2", true},
        {"Yes to both empties the set", {Platform::IDYES, Platform::IDYES}, true, "", false},
        {"Cancel after removing keeps the set", {Platform::IDYES, Platform::IDYES}, false, "a=1,b=2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyDialogRun run;
        for (int answer : c.answers) {
            run.host.QueueAnswer(answer);
        }
        Properties properties = MakeProperties({{u"a", u"1"}, {u"b", u"2"}});
        bool editEnabled = !c.editEnabled;
        run.Run(
            properties,
            [&](DialogWindow& window) {
                EXPECT_EQ(0, window.GetCurSel(kList));
                for (size_t i = 0; i < c.answers.size(); ++i) {
                    EXPECT_TRUE(window.UserClick(1082));
                }
                editEnabled = window.IsItemEnabled(1081) && window.IsItemEnabled(1082);
            },
            c.ok);
        EXPECT_EQ(c.expected, Joined(properties));
        EXPECT_EQ(c.editEnabled, editEnabled);
        const auto messages = run.host.Messages();
        ASSERT_EQ(c.answers.size(), messages.size());
        EXPECT_EQ(u"Are you sure you want to remove this property?", messages[0].text);
        EXPECT_EQ(u"Remove Property", messages[0].caption);
        EXPECT_EQ(Platform::MB_YESNO, messages[0].style & Platform::MB_TYPEMASK);
    }
}

}  // namespace
}  // namespace Orvex::DriverSupport
