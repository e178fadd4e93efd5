#include "Platform/Dialog/DialogWindow.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Dialog/DialogHost.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::Platform {
namespace {

using Testing::ScriptedDialogHost;

constexpr int kDialogEdit = 10;
constexpr int kDialogNumber = 11;
constexpr int kDialogSorted = 12;
constexpr int kDialogList = 13;
constexpr int kDialogCheck = 14;
constexpr int kDialogButton = 15;
constexpr int kDialogDisabled = 16;
constexpr int kDialogHidden = 17;

constexpr DialogControlTemplate kDialogTestControls[] = {
    {IDC_STATIC, DialogControlKind::STATIC, u"Label:", STYLE_NONE, 7, 7, 40, 8},
    {kDialogEdit, DialogControlKind::EDIT, nullptr, STYLE_NONE, 50, 7, 100, 12},
    {kDialogNumber, DialogControlKind::EDIT, nullptr, STYLE_NUMBER, 50, 22, 100, 12},
    {kDialogSorted, DialogControlKind::COMBO_BOX, nullptr, STYLE_SORTED, 50, 37, 100, 60},
    {kDialogList, DialogControlKind::LIST_BOX, nullptr, STYLE_NONE, 50, 52, 100, 60},
    {kDialogCheck, DialogControlKind::CHECK_BOX, u"Check", STYLE_NONE, 50, 67, 100, 10},
    {kDialogButton, DialogControlKind::BUTTON, u"Press", STYLE_NONE, 50, 80, 50, 14},
    {kDialogDisabled, DialogControlKind::BUTTON, u"Off", STYLE_DISABLED, 50, 95, 50, 14},
    {kDialogHidden, DialogControlKind::EDIT, nullptr, STYLE_HIDDEN, 50, 110, 100, 12},
    {IDOK, DialogControlKind::DEFAULT_BUTTON, u"OK", STYLE_NONE, 100, 130, 50, 14},
    {IDCANCEL, DialogControlKind::BUTTON, u"Cancel", STYLE_NONE, 160, 130, 50, 14},
};
constexpr DialogTemplate kDialogTest = {700,
                                        u"Test",
                                        220,
                                        150,
                                        kDialogTestControls,
                                        sizeof(kDialogTestControls) / sizeof(kDialogTestControls[0])};

// Every message the handler got, as (message, id, code).
struct DialogRecorder {
    std::vector<std::tuple<uint32_t, int, int>> seen;
    DialogHandler Handler() {
        return [this](DialogWindow&, uint32_t message, int id, int code) {
            seen.emplace_back(message, id, code);
            return true;
        };
    }
};

using DialogSentMessages = std::vector<std::tuple<uint32_t, int, int>>;

TEST(DialogWindow, ProgramChangesNotifyAsWin32Does) {
    DialogRecorder recorder;
    DialogWindow window(kDialogTest, nullptr, recorder.Handler());
    window.LimitText(kDialogEdit, 3);

    window.SetItemText(kDialogEdit, u"longer than three");
    EXPECT_EQ(
        (DialogSentMessages{{WM_COMMAND, kDialogEdit, EN_UPDATE}, {WM_COMMAND, kDialogEdit, EN_CHANGE}}),
        recorder.seen);
    EXPECT_EQ(u"longer than three", window.GetItemText(kDialogEdit)) << "the limit bounds typing only";
    EXPECT_EQ(u"lon", window.GetItemText(kDialogEdit, 4));

    recorder.seen.clear();
    window.AddString(kDialogSorted, u"Binary");
    window.SetCurSel(kDialogSorted, 0);
    window.EnableItem(kDialogButton, false);
    window.SetItemText(kDialogButton, u"Renamed");
    EXPECT_TRUE(recorder.seen.empty());

    EXPECT_TRUE(window.UserType(kDialogEdit, u"typed"));
    EXPECT_EQ(u"typ", window.GetItemText(kDialogEdit));
}

TEST(DialogWindow, ItemIntIsUnsignedAndZeroWhenNotANumber) {
    struct IntCase {
        const char16_t* text;
        uint32_t value;
        bool translated;
    };
    const IntCase cases[] = {
        {u"", 0, false},      {u"abc", 0, false},        {u"-1", 0, false},
        {u"12a", 0, false},   {u"4294967296", 0, false}, {u"4294967295", 4294967295u, true},
        {u"00042", 42, true},
    };
    DialogWindow window(kDialogTest, nullptr, nullptr);
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        window.SetItemText(kDialogEdit, c.text);
        bool translated = !c.translated;
        EXPECT_EQ(c.value, window.GetItemInt(kDialogEdit, &translated));
        EXPECT_EQ(c.translated, translated);
    }
}

TEST(DialogWindow, SortedBoxesIgnoreAsciiCaseAndKeepTheirSelection) {
    DialogWindow window(kDialogTest, nullptr, nullptr);
    for (const char16_t* entry : {u"SASL", u"binary", u"HTTP"}) {
        window.AddString(kDialogSorted, entry);
    }
    EXPECT_EQ(u"binary", window.GetLBText(kDialogSorted, 0));
    EXPECT_EQ(u"HTTP", window.GetLBText(kDialogSorted, 1));
    EXPECT_EQ(u"SASL", window.GetLBText(kDialogSorted, 2));

    EXPECT_EQ(1, window.FindStringExact(kDialogSorted, -1, u"http"));
    EXPECT_EQ(1, window.FindStringExact(kDialogSorted, 1, u"HTTP")) << "the search wraps round";
    EXPECT_EQ(CB_ERR, window.FindStringExact(kDialogSorted, -1, u"HTT"));

    EXPECT_EQ(2, window.SetCurSel(kDialogSorted, 2));
    EXPECT_EQ(u"SASL", window.GetItemText(kDialogSorted));
    window.AddString(kDialogSorted, u"Aardvark");
    EXPECT_EQ(u"SASL", window.GetItemText(kDialogSorted));
    window.DeleteString(kDialogSorted, 0);
    EXPECT_EQ(2, window.GetCurSel(kDialogSorted));
    EXPECT_EQ(2, window.DeleteString(kDialogSorted, 2));
    EXPECT_EQ(CB_ERR, window.GetCurSel(kDialogSorted));
    EXPECT_EQ(u"", window.GetItemText(kDialogSorted));
    EXPECT_EQ(CB_ERR, window.DeleteString(kDialogSorted, 5));
    EXPECT_EQ(CB_ERR, window.SetCurSel(kDialogSorted, 7));

    window.AddString(kDialogList, u"b");
    window.AddString(kDialogList, u"a");
    EXPECT_EQ(u"a", window.GetLBText(kDialogList, 1)) << "an unsorted list keeps the order of adding";
    EXPECT_EQ(LB_ERR, window.GetLBTextLength(kDialogList, 2));
}

TEST(DialogWindow, AControlTheTemplateLacksReadsEmptyAndIgnoresWrites) {
    DialogRecorder recorder;
    DialogWindow window(kDialogTest, nullptr, recorder.Handler());
    constexpr int kMissing = 999;
    window.SetItemText(kMissing, u"text");
    window.EnableItem(kMissing, true);
    EXPECT_EQ(CB_ERR, window.AddString(kMissing, u"entry"));
    EXPECT_EQ(u"", window.GetItemText(kMissing));
    EXPECT_FALSE(window.IsItemEnabled(kMissing));
    EXPECT_EQ(CB_ERR, window.GetCurSel(kMissing));
    EXPECT_FALSE(window.UserClick(kMissing));
    EXPECT_TRUE(recorder.seen.empty());
}

TEST(DialogWindow, UserActionsRefuseWhatAPersonCannotReach) {
    DialogRecorder recorder;
    DialogWindow window(kDialogTest, nullptr, recorder.Handler());
    window.AddString(kDialogList, u"one");
    window.AddString(kDialogList, u"two");

    EXPECT_FALSE(window.UserClick(kDialogDisabled));
    EXPECT_FALSE(window.UserType(kDialogHidden, u"x"));
    EXPECT_FALSE(window.UserType(kDialogNumber, u"-1")) << "a number edit takes digits only";
    EXPECT_FALSE(window.UserSelect(kDialogList, 2));
    EXPECT_FALSE(window.UserClick(kDialogEdit));
    EXPECT_TRUE(recorder.seen.empty());

    EXPECT_TRUE(window.UserPaste(kDialogNumber, u"-1"));
    EXPECT_TRUE(window.UserClick(kDialogCheck));
    EXPECT_TRUE(window.IsItemChecked(kDialogCheck));
    EXPECT_TRUE(window.UserDoubleClick(kDialogList, 1));
    EXPECT_EQ(1, window.GetCurSel(kDialogList));
    EXPECT_EQ((DialogSentMessages{{WM_COMMAND, kDialogNumber, EN_UPDATE},
                                  {WM_COMMAND, kDialogNumber, EN_CHANGE},
                                  {WM_COMMAND, kDialogCheck, BN_CLICKED},
                                  {WM_COMMAND, kDialogList, LBN_SELCHANGE},
                                  {WM_COMMAND, kDialogList, LBN_DBLCLK}}),
              recorder.seen);

    recorder.seen.clear();
    window.EnableItem(IDCANCEL, false);
    EXPECT_FALSE(window.UserCancel());
    window.EnableItem(IDCANCEL, true);
    EXPECT_TRUE(window.UserCancel());
    EXPECT_EQ((DialogSentMessages{{WM_COMMAND, IDCANCEL, BN_CLICKED}}), recorder.seen);

    window.EndDialog(0);
    EXPECT_FALSE(window.UserClick(kDialogButton)) << "an ended dialog takes no more actions";
}

TEST(DialogWindow, OnlyOpenDialogWindowsAreKnownByTheirHandle) {
    int applicationWindow = 0;
    EXPECT_EQ(nullptr, DialogWindow::FromHandle(&applicationWindow));
    WindowHandle handle = nullptr;
    {
        DialogWindow window(kDialogTest, &applicationWindow, nullptr);
        handle = window.GetHandle();
        EXPECT_EQ(&window, DialogWindow::FromHandle(handle));
        EXPECT_EQ(&applicationWindow, window.GetParent());
    }
    EXPECT_EQ(nullptr, DialogWindow::FromHandle(handle));
}

TEST(DialogHost, WithoutAHostNoDialogOpens) {
    bool called = false;
    const intptr_t result =
        DialogHost::DialogBox(kDialogTest, nullptr, [&called](DialogWindow&, uint32_t, int, int) {
            called = true;
            return true;
        });
    EXPECT_EQ(-1, result);
    EXPECT_FALSE(called);
}

TEST(DialogHost, AHandlersExceptionLeavesEveryNestedLoop) {
    ScriptedDialogHost host;
    int outerInits = 0;
    host.SetScript(kDialogTest.id, [](DialogWindow& window) { window.UserClick(kDialogButton); });
    const DialogHandler handler = [&outerInits](DialogWindow& window, uint32_t message, int id, int) {
        if (message == WM_INITDIALOG) {
            ++outerInits;
            return true;
        }
        if (id != kDialogButton) {
            return false;
        }
        if (DialogWindow::FromHandle(window.GetParent()) == nullptr) {
            // The first dialog opens a second one over itself, whose button throws.
            DialogHost::DialogBox(kDialogTest, window.GetHandle(),
                                  [](DialogWindow& inner, uint32_t m, int i, int) {
                                      return DialogWindow::FromHandle(inner.GetParent()) != nullptr &&
                                                     m == WM_COMMAND && i == kDialogButton
                                                 ? throw std::runtime_error("handler failed")
                                                 : false;
                                  });
            window.EndDialog(IDOK);
        }
        return true;
    };
    EXPECT_THROW(DialogHost::DialogBox(kDialogTest, nullptr, handler), std::runtime_error);
    EXPECT_EQ(1, outerInits);
}

TEST(DialogHost, MessageBoxesAnswerTheirDefaultButtonUnlessTold) {
    ScriptedDialogHost host;
    DialogHost& current = DialogHost::GetCurrent();
    EXPECT_EQ(IDOK, current.MessageBox(nullptr, u"a", u"b", MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(IDYES, current.MessageBox(nullptr, u"a", u"b", MB_YESNO));
    EXPECT_EQ(IDCANCEL, current.MessageBox(nullptr, u"a", u"b", MB_RETRYCANCEL | MB_DEFBUTTON2));
    host.QueueAnswer(IDNO);
    EXPECT_EQ(IDNO, current.MessageBox(nullptr, u"text", u"caption", MB_YESNO));
    ASSERT_EQ(4u, host.Messages().size());
    EXPECT_EQ(u"caption", host.Messages().back().caption);
}

}  // namespace
}  // namespace Orvex::Platform
