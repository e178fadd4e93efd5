#include "DriverSupport/Resources/DSDialogTemplates.h"

namespace Orvex::DriverSupport {

namespace {

using Platform::DialogControlKind;
using Platform::DialogControlTemplate;
using Platform::DialogTemplate;
using Platform::IDC_STATIC;
using Platform::STYLE_DISABLED;
using Platform::STYLE_NONE;
using Platform::STYLE_NUMBER;
using Platform::STYLE_PASSWORD;
using Platform::STYLE_SORTED;

constexpr DialogControlKind LABEL = DialogControlKind::STATIC;
constexpr DialogControlKind GROUP = DialogControlKind::GROUP_BOX;
constexpr DialogControlKind EDIT = DialogControlKind::EDIT;
constexpr DialogControlKind COMBO = DialogControlKind::COMBO_BOX;
constexpr DialogControlKind BUTTON = DialogControlKind::BUTTON;
constexpr DialogControlKind DEFAULT = DialogControlKind::DEFAULT_BUTTON;
constexpr DialogControlKind CHECK = DialogControlKind::CHECK_BOX;

// Labels at x 7, fields at x 91, top to bottom.
constexpr DialogControlTemplate DSN_CONFIGURATION_CONTROLS[] = {
    {IDC_STATIC, LABEL, u"Data Source Name:", STYLE_NONE, 7, 10, 80, 8},
    {1002, EDIT, nullptr, STYLE_NONE, 91, 8, 173, 12},
    {IDC_STATIC, LABEL, u"Description:", STYLE_NONE, 7, 26, 80, 8},
    {1003, EDIT, nullptr, STYLE_NONE, 91, 24, 173, 12},
    {IDC_STATIC, LABEL, u"Spark Server Type:", STYLE_NONE, 7, 42, 80, 8},
    {1038, COMBO, nullptr, STYLE_NONE, 91, 40, 173, 60},
    {IDC_STATIC, LABEL, u"Host(s):", STYLE_NONE, 7, 58, 80, 8},
    {1024, EDIT, nullptr, STYLE_NONE, 91, 56, 173, 12},
    {IDC_STATIC, LABEL, u"Port:", STYLE_NONE, 7, 74, 80, 8},
    {1030, EDIT, nullptr, STYLE_NUMBER, 91, 72, 173, 12},
    {IDC_STATIC, LABEL, u"Database:", STYLE_NONE, 7, 90, 80, 8},
    {1027, EDIT, nullptr, STYLE_NONE, 91, 88, 173, 12},
    {IDC_STATIC, GROUP, u"Authentication", STYLE_NONE, 7, 106, 257, 144},
    {IDC_STATIC, LABEL, u"Mechanism:", STYLE_NONE, 14, 120, 73, 8},
    {1040, COMBO, nullptr, STYLE_NONE, 91, 118, 166, 60},
    {IDC_STATIC, LABEL, u"Realm: ", STYLE_NONE, 14, 136, 73, 8},
    {1041, EDIT, nullptr, STYLE_NONE, 91, 134, 166, 12},
    {IDC_STATIC, LABEL, u"Host FQDN:", STYLE_NONE, 14, 152, 73, 8},
    {1042, EDIT, nullptr, STYLE_NONE, 91, 150, 166, 12},
    {IDC_STATIC, LABEL, u"Service Name:", STYLE_NONE, 14, 168, 73, 8},
    {1043, EDIT, nullptr, STYLE_NONE, 91, 166, 166, 12},
    {IDC_STATIC, LABEL, u"User Name:", STYLE_NONE, 14, 184, 73, 8},
    {1044, EDIT, nullptr, STYLE_NONE, 91, 182, 166, 12},
    {IDC_STATIC, LABEL, u"Password:", STYLE_NONE, 14, 200, 73, 8},
    {1054, EDIT, nullptr, STYLE_PASSWORD, 91, 198, 166, 12},
    {1099, CHECK, u"Save Password (Encrypted)", STYLE_NONE, 91, 214, 166, 10},
    {IDC_STATIC, LABEL, u"Delegation UID:", STYLE_NONE, 14, 232, 73, 8},
    {1072, EDIT, nullptr, STYLE_NONE, 91, 230, 166, 12},
    {IDC_STATIC, GROUP, nullptr, STYLE_NONE, 7, 254, 257, 56},
    {IDC_STATIC, LABEL, u"Thrift Transport:", STYLE_NONE, 14, 268, 73, 8},
    {1093, COMBO, nullptr, STYLE_SORTED, 91, 266, 166, 60},
    {1098, BUTTON, u"HTTP Options", STYLE_NONE, 91, 286, 80, 14},
    {1095, BUTTON, u"SSL Options", STYLE_NONE, 177, 286, 80, 14},
    {1029, BUTTON, u"Advanced Options...", STYLE_NONE, 7, 318, 80, 14},
    {1118, BUTTON, u"Logging Options...", STYLE_NONE, 91, 318, 80, 14},
    {1015, LABEL, u"v.xxxx (xx-bit)", STYLE_NONE, 7, 348, 90, 8},
    {1022, BUTTON, u"Test", STYLE_DISABLED, 100, 345, 50, 14},
    {1, DEFAULT, u"OK", STYLE_NONE, 157, 345, 50, 14},
    {2, BUTTON, u"Cancel", STYLE_NONE, 214, 345, 50, 14},
};
static_assert(sizeof(DSN_CONFIGURATION_CONTROLS) / sizeof(DSN_CONFIGURATION_CONTROLS[0]) == 39);

// The same without the fields of one data source: name, description, host, port, database, Test.
constexpr DialogControlTemplate DRIVER_CONFIGURATION_CONTROLS[] = {
    {IDC_STATIC, LABEL, u"Spark Server Type:", STYLE_NONE, 7, 10, 80, 8},
    {1038, COMBO, nullptr, STYLE_NONE, 91, 8, 173, 60},
    {IDC_STATIC, GROUP, u"Authentication", STYLE_NONE, 7, 26, 257, 144},
    {IDC_STATIC, LABEL, u"Mechanism:", STYLE_NONE, 14, 40, 73, 8},
    {1040, COMBO, nullptr, STYLE_NONE, 91, 38, 166, 60},
    {IDC_STATIC, LABEL, u"Realm: ", STYLE_NONE, 14, 56, 73, 8},
    {1041, EDIT, nullptr, STYLE_NONE, 91, 54, 166, 12},
    {IDC_STATIC, LABEL, u"Host FQDN:", STYLE_NONE, 14, 72, 73, 8},
    {1042, EDIT, nullptr, STYLE_NONE, 91, 70, 166, 12},
    {IDC_STATIC, LABEL, u"Service Name:", STYLE_NONE, 14, 88, 73, 8},
    {1043, EDIT, nullptr, STYLE_NONE, 91, 86, 166, 12},
    {IDC_STATIC, LABEL, u"User Name:", STYLE_NONE, 14, 104, 73, 8},
    {1044, EDIT, nullptr, STYLE_NONE, 91, 102, 166, 12},
    {IDC_STATIC, LABEL, u"Password:", STYLE_NONE, 14, 120, 73, 8},
    {1054, EDIT, nullptr, STYLE_PASSWORD, 91, 118, 166, 12},
    {1099, CHECK, u"Save Password (Encrypted)", STYLE_NONE, 91, 134, 166, 10},
    {IDC_STATIC, LABEL, u"Delegation UID:", STYLE_NONE, 14, 152, 73, 8},
    {1072, EDIT, nullptr, STYLE_NONE, 91, 150, 166, 12},
    {IDC_STATIC, GROUP, nullptr, STYLE_NONE, 7, 174, 257, 56},
    {IDC_STATIC, LABEL, u"Thrift Transport:", STYLE_NONE, 14, 188, 73, 8},
    {1093, COMBO, nullptr, STYLE_SORTED, 91, 186, 166, 60},
    {1098, BUTTON, u"HTTP Options", STYLE_NONE, 91, 206, 80, 14},
    {1095, BUTTON, u"SSL Options", STYLE_NONE, 177, 206, 80, 14},
    {1029, BUTTON, u"Advanced Options...", STYLE_NONE, 7, 236, 80, 14},
    {1118, BUTTON, u"Logging Opetions...", STYLE_NONE, 91, 236, 80, 14},
    {1015, LABEL, u"v.xxxx (xx-bit)", STYLE_NONE, 7, 258, 90, 8},
    {1, DEFAULT, u"OK", STYLE_NONE, 157, 255, 50, 14},
    {2, BUTTON, u"Cancel", STYLE_NONE, 214, 255, 50, 14},
};
static_assert(sizeof(DRIVER_CONFIGURATION_CONTROLS) / sizeof(DRIVER_CONFIGURATION_CONTROLS[0]) == 28);

constexpr DialogTemplate DS_DIALOG_TEMPLATES[] = {
    {DSDialogTemplates::DRIVER_CONFIGURATION, u"Configuration", 271, 276, DRIVER_CONFIGURATION_CONTROLS,
     sizeof(DRIVER_CONFIGURATION_CONTROLS) / sizeof(DRIVER_CONFIGURATION_CONTROLS[0])},
    {DSDialogTemplates::DSN_CONFIGURATION, u"DSN Setup", 271, 367, DSN_CONFIGURATION_CONTROLS,
     sizeof(DSN_CONFIGURATION_CONTROLS) / sizeof(DSN_CONFIGURATION_CONTROLS[0])},
};

}  // namespace

const Platform::DialogTemplate* DSDialogTemplates::Find(int id) {
    for (const DialogTemplate& dialogTemplate : DS_DIALOG_TEMPLATES) {
        if (dialogTemplate.id == id) {
            return &dialogTemplate;
        }
    }
    return nullptr;
}

}  // namespace Orvex::DriverSupport
