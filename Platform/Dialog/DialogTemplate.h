// DialogTemplate: a dialog resource as compiled-in data (caption, size, controls), and the Win32 numbers
// of the messages, notifications, message-box styles and answers the setup dialogs exchange.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex::Platform {

// A window as callers hand it around. One of our dialog windows when DialogWindow::FromHandle knows
// it; anything else (an application's window) is only passed on, never dereferenced.
using WindowHandle = void*;

constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;

constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;

// Answers of list and combo boxes that found nothing.
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_TYPEMASK = 0xF;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFMASK = 0xF00;

// The id of labels no code addresses; never found by id.
constexpr int IDC_STATIC = -1;

enum class DialogControlKind : uint8_t {
    STATIC,
    GROUP_BOX,
    EDIT,
    BUTTON,
    DEFAULT_BUTTON,
    CHECK_BOX,
    // A drop-down list: the user picks an entry and cannot type.
    COMBO_BOX,
    LIST_BOX,
};

// Bits of DialogControlTemplate::style.
enum DialogControlStyle : uint32_t {
    STYLE_NONE = 0x0,
    // Entries are kept in order, ignoring the case of ASCII letters.
    STYLE_SORTED = 0x1,
    // The user can type digits only.
    STYLE_NUMBER = 0x2,
    STYLE_PASSWORD = 0x4,
    STYLE_DISABLED = 0x8,
    STYLE_HIDDEN = 0x10,
    STYLE_READ_ONLY = 0x20,
    STYLE_MULTILINE = 0x40,
};

// Positions and sizes in dialog units.
struct DialogControlTemplate {
    int id;
    DialogControlKind kind;
    const char16_t* text;
    uint32_t style;
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
};

struct DialogTemplate {
    int id;
    const char16_t* caption;
    int16_t width;
    int16_t height;
    const DialogControlTemplate* controls;
    size_t controlCount;
};

// Screen pixels; right and bottom lie just outside.
struct DialogRect {
    int left;
    int top;
    int right;
    int bottom;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const DialogRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

}  // namespace Orvex::Platform
