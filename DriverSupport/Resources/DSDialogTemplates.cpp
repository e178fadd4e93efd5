#include "DriverSupport/Resources/DSDialogTemplates.h"

namespace Orvex::DriverSupport {

namespace {

using Platform::DialogControlKind;
using Platform::DialogControlTemplate;
using Platform::DialogTemplate;
using Platform::IDC_STATIC;
using Platform::STYLE_DISABLED;
using Platform::STYLE_HIDDEN;
using Platform::STYLE_MULTILINE;
using Platform::STYLE_NONE;
using Platform::STYLE_NUMBER;
using Platform::STYLE_PASSWORD;
using Platform::STYLE_READ_ONLY;
using Platform::STYLE_SORTED;

constexpr DialogControlKind DS_LABEL = DialogControlKind::STATIC;
constexpr DialogControlKind DS_GROUP = DialogControlKind::GROUP_BOX;
constexpr DialogControlKind DS_EDIT = DialogControlKind::EDIT;
constexpr DialogControlKind DS_COMBO = DialogControlKind::COMBO_BOX;
constexpr DialogControlKind DS_BUTTON = DialogControlKind::BUTTON;
constexpr DialogControlKind DS_DEFAULT = DialogControlKind::DEFAULT_BUTTON;
constexpr DialogControlKind DS_CHECK = DialogControlKind::CHECK_BOX;
constexpr DialogControlKind DS_LIST = DialogControlKind::LIST_BOX;

template <size_t N>
constexpr DialogTemplate MakeDialogTemplate(int id, const char16_t* caption, int16_t width, int16_t height,
                                            const DialogControlTemplate (&controls)[N]) {
    return DialogTemplate{id, caption, width, height, controls, N};
}

// Labels at x 7, fields at x 91, top to bottom.
constexpr DialogControlTemplate DSN_CONFIGURATION_CONTROLS[] = {
    {IDC_STATIC, DS_LABEL, u"Data Source Name:", STYLE_NONE, 7, 10, 80, 8},
    {1002, DS_EDIT, nullptr, STYLE_NONE, 91, 8, 173, 12},
    {IDC_STATIC, DS_LABEL, u"Description:", STYLE_NONE, 7, 26, 80, 8},
    {1003, DS_EDIT, nullptr, STYLE_NONE, 91, 24, 173, 12},
    {1131, DS_LABEL, u"Spark Server Type:", STYLE_NONE, 7, 42, 83, 8},
    {1038, DS_COMBO, nullptr, STYLE_NONE, 91, 40, 173, 60},
    {IDC_STATIC, DS_LABEL, u"Host(s):", STYLE_NONE, 7, 58, 80, 8},
    {1024, DS_EDIT, nullptr, STYLE_NONE, 91, 56, 173, 12},
    {1132, DS_LABEL, u"Port:", STYLE_NONE, 7, 74, 80, 8},
    {1030, DS_EDIT, nullptr, STYLE_NUMBER, 91, 72, 173, 12},
    {1133, DS_LABEL, u"Database:", STYLE_NONE, 7, 90, 80, 8},
    {1027, DS_EDIT, nullptr, STYLE_NONE, 91, 88, 173, 12},
    {IDC_STATIC, DS_GROUP, u"Authentication", STYLE_NONE, 7, 106, 257, 144},
    {1134, DS_LABEL, u"Mechanism:", STYLE_NONE, 14, 120, 76, 8},
    {1040, DS_COMBO, nullptr, STYLE_NONE, 91, 118, 166, 60},
    {1135, DS_LABEL, u"Realm:", STYLE_NONE, 14, 136, 76, 8},
    {1041, DS_EDIT, nullptr, STYLE_NONE, 91, 134, 166, 12},
    {1136, DS_LABEL, u"Host FQDN:", STYLE_NONE, 14, 152, 76, 8},
    {1042, DS_EDIT, nullptr, STYLE_NONE, 91, 150, 166, 12},
    {1137, DS_LABEL, u"Service Name:", STYLE_NONE, 14, 168, 76, 8},
    {1043, DS_EDIT, nullptr, STYLE_NONE, 91, 166, 166, 12},
    {1138, DS_LABEL, u"User Name:", STYLE_NONE, 14, 184, 76, 8},
    {1044, DS_EDIT, nullptr, STYLE_NONE, 91, 182, 166, 12},
    {IDC_STATIC, DS_LABEL, u"Password:", STYLE_NONE, 14, 200, 73, 8},
    {1054, DS_EDIT, nullptr, STYLE_PASSWORD, 91, 198, 166, 12},
    {1099, DS_CHECK, u"Save Password (Encrypted)", STYLE_NONE, 91, 214, 166, 10},
    {1139, DS_LABEL, u"Delegation UID:", STYLE_NONE, 14, 232, 76, 8},
    {1072, DS_EDIT, nullptr, STYLE_NONE, 91, 230, 166, 12},
    {IDC_STATIC, DS_GROUP, nullptr, STYLE_NONE, 7, 254, 257, 56},
    {1140, DS_LABEL, u"Thrift Transport:", STYLE_NONE, 14, 268, 76, 8},
    {1093, DS_COMBO, nullptr, STYLE_SORTED, 91, 266, 166, 60},
    {1098, DS_BUTTON, u"HTTP Options", STYLE_NONE, 91, 286, 80, 14},
    {1095, DS_BUTTON, u"SSL Options", STYLE_NONE, 177, 286, 80, 14},
    {1029, DS_BUTTON, u"Advanced Options...", STYLE_NONE, 7, 318, 80, 14},
    {1118, DS_BUTTON, u"Logging Options...", STYLE_NONE, 91, 318, 80, 14},
    {1141, DS_LABEL, u"* From the driver-wide settings", STYLE_HIDDEN, 7, 334, 165, 8},
    {1015, DS_LABEL, u"v.xxxx (xx-bit)", STYLE_NONE, 7, 348, 90, 8},
    {1022, DS_BUTTON, u"Test", STYLE_DISABLED, 100, 345, 50, 14},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 157, 345, 50, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 214, 345, 50, 14},
};
static_assert(sizeof(DSN_CONFIGURATION_CONTROLS) / sizeof(DSN_CONFIGURATION_CONTROLS[0]) == 40);

// The same without the fields of one data source: name, description, host, port, database, Test.
constexpr DialogControlTemplate DRIVER_CONFIGURATION_CONTROLS[] = {
    {IDC_STATIC, DS_LABEL, u"Spark Server Type:", STYLE_NONE, 7, 10, 80, 8},
    {1038, DS_COMBO, nullptr, STYLE_NONE, 91, 8, 173, 60},
    {IDC_STATIC, DS_GROUP, u"Authentication", STYLE_NONE, 7, 26, 257, 144},
    {IDC_STATIC, DS_LABEL, u"Mechanism:", STYLE_NONE, 14, 40, 73, 8},
    {1040, DS_COMBO, nullptr, STYLE_NONE, 91, 38, 166, 60},
    {IDC_STATIC, DS_LABEL, u"Realm: ", STYLE_NONE, 14, 56, 73, 8},
    {1041, DS_EDIT, nullptr, STYLE_NONE, 91, 54, 166, 12},
    {IDC_STATIC, DS_LABEL, u"Host FQDN:", STYLE_NONE, 14, 72, 73, 8},
    {1042, DS_EDIT, nullptr, STYLE_NONE, 91, 70, 166, 12},
    {IDC_STATIC, DS_LABEL, u"Service Name:", STYLE_NONE, 14, 88, 73, 8},
    {1043, DS_EDIT, nullptr, STYLE_NONE, 91, 86, 166, 12},
    {IDC_STATIC, DS_LABEL, u"User Name:", STYLE_NONE, 14, 104, 73, 8},
    {1044, DS_EDIT, nullptr, STYLE_NONE, 91, 102, 166, 12},
    {IDC_STATIC, DS_LABEL, u"Password:", STYLE_NONE, 14, 120, 73, 8},
    {1054, DS_EDIT, nullptr, STYLE_PASSWORD, 91, 118, 166, 12},
    {1099, DS_CHECK, u"Save Password (Encrypted)", STYLE_NONE, 91, 134, 166, 10},
    {IDC_STATIC, DS_LABEL, u"Delegation UID:", STYLE_NONE, 14, 152, 73, 8},
    {1072, DS_EDIT, nullptr, STYLE_NONE, 91, 150, 166, 12},
    {IDC_STATIC, DS_GROUP, nullptr, STYLE_NONE, 7, 174, 257, 56},
    {IDC_STATIC, DS_LABEL, u"Thrift Transport:", STYLE_NONE, 14, 188, 73, 8},
    {1093, DS_COMBO, nullptr, STYLE_SORTED, 91, 186, 166, 60},
    {1098, DS_BUTTON, u"HTTP Options", STYLE_NONE, 91, 206, 80, 14},
    {1095, DS_BUTTON, u"SSL Options", STYLE_NONE, 177, 206, 80, 14},
    {1029, DS_BUTTON, u"Advanced Options...", STYLE_NONE, 7, 236, 80, 14},
    {1118, DS_BUTTON, u"Logging Options...", STYLE_NONE, 91, 236, 80, 14},
    {1015, DS_LABEL, u"v.xxxx (xx-bit)", STYLE_NONE, 7, 258, 90, 8},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 157, 255, 50, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 214, 255, 50, 14},
};
static_assert(sizeof(DRIVER_CONFIGURATION_CONTROLS) / sizeof(DRIVER_CONFIGURATION_CONTROLS[0]) == 28);

constexpr DialogControlTemplate EDIT_PROPERTY_CONTROLS[] = {
    {1049, DS_GROUP, u"Server Side Properties", STYLE_NONE, 5, 5, 290, 42},
    {1047, DS_LABEL, u"Key:", STYLE_NONE, 10, 17, 40, 8},
    {1050, DS_EDIT, nullptr, STYLE_NONE, 50, 15, 240, 12},
    {1048, DS_LABEL, u"Value:", STYLE_NONE, 10, 32, 40, 8},
    {1051, DS_EDIT, nullptr, STYLE_NONE, 50, 30, 240, 12},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 188, 52, 50, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 245, 52, 50, 14},
    {1052, DS_LABEL, nullptr, STYLE_NONE, 5, 71, 290, 8},
};

constexpr DialogControlTemplate SERVER_SIDE_PROPERTIES_CONTROLS[] = {
    {IDC_STATIC, DS_GROUP, nullptr, STYLE_NONE, 7, 7, 295, 79},
    {1084, DS_LIST, nullptr, STYLE_SORTED, 15, 14, 220, 48},
    {1080, DS_BUTTON, u"Add...", STYLE_NONE, 245, 14, 50, 14},
    {1081, DS_BUTTON, u"Edit", STYLE_NONE, 245, 31, 50, 14},
    {1082, DS_BUTTON, u"Remove", STYLE_NONE, 245, 48, 50, 14},
    {1085, DS_CHECK, u"Convert Key Name to Lower Case", STYLE_NONE, 17, 70, 150, 10},
    {1078, DS_CHECK, u"Apply properties with queries", STYLE_NONE, 172, 70, 125, 10},
    {1086, DS_LABEL, u"* From the driver-wide settings", STYLE_HIDDEN, 7, 93, 165, 8},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 224, 90, 35, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 267, 90, 35, 14},
};

constexpr DialogControlTemplate HTTP_PROPERTIES_CONTROLS[] = {
    {1001, DS_LABEL, u"HTTP Path:", STYLE_NONE, 15, 14, 47, 8},
    {1002, DS_EDIT, nullptr, STYLE_NONE, 64, 12, 171, 14},
    {IDC_STATIC, DS_GROUP, u"Custom HTTP Headers", STYLE_NONE, 7, 30, 295, 61},
    {1084, DS_LIST, nullptr, STYLE_SORTED, 15, 40, 220, 48},
    {1080, DS_BUTTON, u"Add...", STYLE_NONE, 245, 40, 50, 14},
    {1081, DS_BUTTON, u"Edit", STYLE_NONE, 245, 57, 50, 14},
    {1082, DS_BUTTON, u"Remove", STYLE_NONE, 245, 74, 50, 14},
    {1003, DS_LABEL, u"* From the driver-wide settings", STYLE_HIDDEN, 7, 98, 165, 8},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 224, 95, 35, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 267, 95, 35, 14},
};

// Its texts are replaced from the string table when it opens.
constexpr DialogControlTemplate LOGGING_CONTROLS[] = {
    {8015, DS_LABEL, u"Log Level:", STYLE_NONE, 8, 15, 34, 8},
    {8014, DS_COMBO, nullptr, STYLE_NONE, 75, 13, 124, 90},
    {8016, DS_LABEL, u"Log Path:", STYLE_NONE, 8, 30, 45, 8},
    {8013, DS_EDIT, nullptr, STYLE_NONE, 75, 28, 124, 12},
    {8017, DS_LABEL, u"Log Namespace:", STYLE_NONE, 8, 45, 55, 8},
    {8012, DS_EDIT, nullptr, STYLE_NONE, 75, 43, 124, 12},
    {8018, DS_LABEL, nullptr, STYLE_NONE, 8, 60, 191, 8},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 92, 75, 50, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 149, 75, 50, 14},
};

constexpr DialogControlTemplate ADVANCED_OPTIONS_CONTROLS[] = {
    {IDC_STATIC, DS_GROUP, nullptr, STYLE_NONE, 7, 7, 305, 163},
    {1019, DS_CHECK, u"Use Native Query", STYLE_NONE, 14, 16, 73, 10},
    {1020, DS_CHECK, u"Fast SQLPrepare", STYLE_NONE, 14, 37, 70, 10},
    {1074, DS_CHECK, u"Driver Config Take Precedence", STYLE_NONE, 14, 57, 115, 10},
    {1075, DS_CHECK, u"Use Async Exec", STYLE_NONE, 14, 77, 67, 10},
    {1077, DS_CHECK, u"Get Tables With Query", STYLE_NONE, 14, 97, 89, 10},
    {1079, DS_CHECK, u"Unicode SQL character types", STYLE_NONE, 14, 117, 109, 10},
    {1081, DS_CHECK, u"Show System Table", STYLE_NONE, 14, 136, 99, 10},
    {1123, DS_CHECK, u"Use only SSPI ", STYLE_NONE, 14, 155, 62, 10},
    {1025, DS_LABEL, u"Rows fetched per block:", STYLE_NONE, 141, 16, 78, 8},
    {1033, DS_EDIT, nullptr, STYLE_NUMBER, 243, 13, 66, 14},
    {1028, DS_LABEL, u"Default string column length:", STYLE_NONE, 141, 37, 93, 8},
    {1026, DS_EDIT, nullptr, STYLE_NUMBER, 243, 34, 66, 14},
    {1126, DS_LABEL, u"Binary column length:", STYLE_NONE, 141, 57, 70, 8},
    {1070, DS_EDIT, nullptr, STYLE_NUMBER, 243, 54, 66, 14},
    {1127, DS_LABEL, u"Decimal column scale:", STYLE_NONE, 141, 77, 97, 8},
    {1046, DS_EDIT, nullptr, STYLE_NUMBER, 243, 74, 66, 14},
    {1128, DS_LABEL, u"Async Exec Poll Interval (ms):", STYLE_NONE, 141, 97, 96, 8},
    {1063, DS_EDIT, nullptr, STYLE_NUMBER, 243, 94, 66, 14},
    {1129, DS_LABEL, u"Socket Timeout (s):", STYLE_NONE, 142, 118, 91, 8},
    {1122, DS_EDIT, nullptr, STYLE_NUMBER, 243, 115, 66, 14},
    {1124, DS_LABEL, u"* From the driver-wide settings", STYLE_HIDDEN, 141, 150, 165, 8},
    {1078, DS_BUTTON, u"Server Side Properties", STYLE_NONE, 8, 175, 100, 14},
    {1069, DS_BUTTON, u"Temporary Table Configuration", STYLE_NONE, 113, 175, 116, 14},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 238, 175, 35, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 276, 175, 35, 14},
};

constexpr DialogControlTemplate SSL_OPTIONS_CONTROLS[] = {
    {1107, DS_CHECK, u"Enable SSL", STYLE_NONE, 14, 16, 51, 10},
    {1056, DS_CHECK, u"Allow Common Name Host Name Mismatch", STYLE_NONE, 159, 16, 150, 10},
    {1116, DS_CHECK, u"Allow Self-signed Server Certificate", STYLE_NONE, 14, 34, 129, 10},
    {1104, DS_LABEL, u"Trusted Certificates", STYLE_NONE, 14, 52, 64, 8},
    {1057, DS_EDIT, nullptr, STYLE_NONE, 14, 62, 234, 14},
    {1058, DS_BUTTON, u"Browse...", STYLE_NONE, 257, 62, 50, 14},
    {1103, DS_CHECK, u"Two-way SSL", STYLE_NONE, 14, 84, 59, 10},
    {1106, DS_LABEL, u"Client Certificate File", STYLE_NONE, 14, 99, 67, 8},
    {1105, DS_EDIT, nullptr, STYLE_NONE, 14, 109, 234, 14},
    {1108, DS_BUTTON, u"Browse...", STYLE_NONE, 257, 109, 50, 14},
    {1109, DS_LABEL, u"Client Private Key File", STYLE_NONE, 14, 130, 70, 8},
    {1110, DS_EDIT, nullptr, STYLE_NONE, 14, 141, 234, 14},
    {1111, DS_BUTTON, u"Browse...", STYLE_NONE, 257, 140, 50, 14},
    {1112, DS_LABEL, u"Client Private Key Password", STYLE_NONE, 14, 162, 90, 8},
    {1113, DS_EDIT, nullptr, STYLE_PASSWORD, 14, 173, 186, 14},
    {1115, DS_CHECK, u"Save Password (Encrypted)", STYLE_NONE, 206, 175, 105, 10},
    {1117, DS_LABEL, u"* From the driver-wide settings", STYLE_HIDDEN, 14, 194, 215, 8},
    {1118, DS_LABEL, nullptr, STYLE_NONE, 14, 203, 222, 8},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 238, 192, 35, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 277, 192, 35, 14},
};

constexpr DialogControlTemplate TEMP_TABLE_CONTROLS[] = {
    {1131, DS_LABEL, u"Web HDFS Host:", STYLE_NONE, 16, 16, 92, 8},
    {1100, DS_EDIT, nullptr, STYLE_NONE, 112, 12, 142, 16},
    {1132, DS_LABEL, u"Web HDFS Port:", STYLE_NONE, 16, 38, 92, 8},
    {1101, DS_EDIT, nullptr, STYLE_NUMBER, 112, 34, 142, 16},
    {1133, DS_LABEL, u"HDFS User:", STYLE_NONE, 16, 61, 92, 8},
    {1102, DS_EDIT, nullptr, STYLE_NONE, 112, 56, 142, 16},
    {1134, DS_LABEL, u"Data file HDFS dir:", STYLE_NONE, 16, 82, 92, 8},
    {1067, DS_EDIT, nullptr, STYLE_NONE, 112, 78, 142, 16},
    {1135, DS_LABEL, u"Temp Table TTL (minutes):", STYLE_NONE, 16, 104, 92, 8},
    {1068, DS_EDIT, nullptr, STYLE_NUMBER, 112, 100, 142, 16},
    {1082, DS_CHECK, u"Enable Temporary Table", STYLE_NONE, 16, 126, 130, 10},
    {1136, DS_LABEL, u"* From the driver-wide settings", STYLE_HIDDEN, 16, 142, 165, 8},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 152, 124, 50, 14},
    {2, DS_BUTTON, u"Cancel", STYLE_NONE, 208, 124, 50, 14},
};

// Its caption is made when it opens.
constexpr DialogControlTemplate DATA_SOURCE_TEST_CONTROLS[] = {
    {1016, DS_GROUP, u"Test Results", STYLE_NONE, 7, 7, 233, 161},
    {1017, DS_EDIT, nullptr, STYLE_MULTILINE | STYLE_READ_ONLY, 14, 21, 219, 135},
    {1, DS_DEFAULT, u"OK", STYLE_NONE, 99, 172, 50, 14},
};

constexpr DialogTemplate DS_DIALOG_TEMPLATES[] = {
    MakeDialogTemplate(DSDialogTemplates::ADVANCED_OPTIONS, u"Advanced Options", 319, 196,
                       ADVANCED_OPTIONS_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::EDIT_PROPERTY, u"Edit Property", 300, 84, EDIT_PROPERTY_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::SERVER_SIDE_PROPERTIES, u"Server Side Properties", 309, 111,
                       SERVER_SIDE_PROPERTIES_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::TEMP_TABLE, u"Temporary Table Configuration", 265, 157,
                       TEMP_TABLE_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::DATA_SOURCE_TEST, u"Data Source Test", 247, 191,
                       DATA_SOURCE_TEST_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::SSL_OPTIONS, u"SSL Options", 319, 213, SSL_OPTIONS_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::DRIVER_CONFIGURATION, u"Configuration", 271, 276,
                       DRIVER_CONFIGURATION_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::DSN_CONFIGURATION, u"DSN Setup", 271, 367,
                       DSN_CONFIGURATION_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::LOGGING, u"Logging Configuration", 204, 94, LOGGING_CONTROLS),
    MakeDialogTemplate(DSDialogTemplates::HTTP_PROPERTIES, u"HTTP Properties", 309, 116,
                       HTTP_PROPERTIES_CONTROLS),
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
