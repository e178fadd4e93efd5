#include "DriverSupport/DSDialogUtils.h"

#include <string>

#include <gtest/gtest.h>

#include "DriverSupport/Resources/DSStringTable.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::DriverSupport {
namespace {

using Platform::DialogControlKind;
using Platform::DialogControlTemplate;
using Platform::DialogRect;
using Platform::DialogTemplate;
using Platform::DialogWindow;

std::string DialogUtilsUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

constexpr DialogControlTemplate kUtilsControls[] = {
    {5, DialogControlKind::EDIT, nullptr, Platform::STYLE_NONE, 0, 0, 10, 10},
    {6, DialogControlKind::LIST_BOX, nullptr, Platform::STYLE_NONE, 0, 0, 10, 10},
};
// 200 x 200 dialog units are 300 x 325 pixels.
constexpr DialogTemplate kUtilsDialog = {1, u"Utils", 200, 200, kUtilsControls, 2};

TEST(DSDialogUtils, ResourceStringsComeWholeOrAsTheMissingText) {
    EXPECT_EQ("Host cannot be empty", DialogUtilsUtf8(LoadResourceString(128)));
    EXPECT_EQ("Data Source Name value cannot contain any of the following characters: []{}(),;?*=!@\\",
              DialogUtilsUtf8(LoadResourceString(111)));
    EXPECT_EQ("Error loading the string", DialogUtilsUtf8(LoadResourceString(110)));
    EXPECT_EQ("Error loading the string", DialogUtilsUtf8(LoadResourceString(-1)));

    const std::u16string longText(300, u'x');
    const DSStringTableEntry table[] = {{1, u"a"}, {7, longText.c_str()}};
    EXPECT_EQ(longText, DSStringTable::Find(table, 2, 7));
    EXPECT_EQ(nullptr, DSStringTable::Find(table, 2, 3).data());
}

TEST(DSDialogUtils, CenterDialogKeepsTheDialogOnTheDesktop) {
    struct CenterCase {
        const char* name;
        DialogRect desktop;
        DialogRect parent;  // An empty one: no dialog parent.
        int x;
        int y;
    };
    const CenterCase cases[] = {
        {"centred on the desktop", {0, 0, 1000, 1000}, {0, 0, 0, 0}, 350, 337},
        {"odd sums truncate", {0, 0, 1001, 1001}, {0, 0, 0, 0}, 350, 338},
        {"centred on its parent", {0, 0, 1000, 1000}, {100, 100, 500, 500}, 150, 137},
        {"pulled back from the right and bottom", {0, 0, 1000, 800}, {800, 700, 1000, 800}, 700, 475},
        {"pushed right of the left and top edges", {0, 0, 1000, 800}, {-100, -100, 100, 0}, 0, 0},
        {"a desktop smaller than the dialog shows its top left", {0, 0, 200, 200}, {0, 0, 0, 0}, 0, 0},
    };
    for (const CenterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Testing::ScriptedDialogHost host;
        host.SetDesktopRect(c.desktop);
        DialogWindow parent(kUtilsDialog, nullptr, nullptr);
        parent.MoveWindow(c.parent.left, c.parent.top, c.parent.Width(), c.parent.Height());
        int applicationWindow = 0;
        DialogWindow window(
            kUtilsDialog, c.parent.Width() == 0 ? static_cast<void*>(&applicationWindow) : parent.GetHandle(),
            nullptr);
        CenterDialog(window);
        EXPECT_EQ((DialogRect{c.x, c.y, c.x + 300, c.y + 325}), window.GetRect());
    }
}

TEST(DSDialogUtils, TextsAreReadWhole) {
    DialogWindow window(kUtilsDialog, nullptr, nullptr);
    const std::u16string longText = u"  " + std::u16string(300, u'h') + u"\t ";
    SetDlgItemWText(window, 5, Support::orvex_wstring(longText));
    EXPECT_EQ(std::u16string(300, u'h'), GetTrimmedDlgItemText(window, 5).GetAsWString());
    EXPECT_EQ(longText, GetDlgItemTextOrDefault(window, 5, Support::orvex_wstring(u"d")).GetAsWString());
    SetDlgItemWText(window, 5, Support::orvex_wstring());
    EXPECT_EQ("d", DialogUtilsUtf8(GetDlgItemTextOrDefault(window, 5, Support::orvex_wstring(u"d"))));
    EXPECT_EQ("", DialogUtilsUtf8(GetTrimmedDlgItemText(window, 99)));

    window.AddString(6, std::u16string(300, u'e'));
    EXPECT_EQ(300, GetListBoxItemText(window, 6, 0).GetLength());
    EXPECT_EQ("", DialogUtilsUtf8(GetListBoxItemText(window, 6, 1)));
}

}  // namespace
}  // namespace Orvex::DriverSupport
