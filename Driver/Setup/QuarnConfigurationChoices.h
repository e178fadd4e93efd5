// QuarnConfigurationChoices: the main configuration dialog's choices (server type, discovery mode,
// mechanism, transport): their tables, how a stored setting becomes one, and what a main-dialog window
// shows, for the dialog and the sub-dialogs that read it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Support/orvex_wstring.h"

namespace Orvex::Platform {
class DialogWindow;
}  // namespace Orvex::Platform

namespace Orvex::Quarn {

// The controls of the main configuration dialog.
namespace QuarnMainDialogIds {
constexpr int OK = 1;
constexpr int CANCEL = 2;
constexpr int DSN_NAME = 1002;
constexpr int DESCRIPTION = 1003;
constexpr int VERSION_LABEL = 1015;
constexpr int TEST = 1022;
constexpr int HOST = 1024;
constexpr int DATABASE = 1027;
constexpr int ADVANCED_OPTIONS = 1029;
constexpr int PORT = 1030;
constexpr int SERVER_TYPE = 1038;
constexpr int AUTH_MECH = 1040;
constexpr int KRB_REALM = 1041;
constexpr int KRB_HOST_FQDN = 1042;
constexpr int KRB_SERVICE_NAME = 1043;
constexpr int USER_NAME = 1044;
constexpr int PASSWORD = 1054;
constexpr int DELEGATION_UID = 1072;
constexpr int DISCOVERY_MODE = 1084;
constexpr int ZK_NAMESPACE = 1087;
constexpr int THRIFT_TRANSPORT = 1093;
constexpr int SSL_OPTIONS = 1095;
constexpr int HTTP_OPTIONS = 1098;
constexpr int SAVE_PASSWORD = 1099;
constexpr int LOGGING_OPTIONS = 1118;
}  // namespace QuarnMainDialogIds

// Names as the boxes show them; null for a value without one. Mechanisms 0 to 10, transports 0 to 2,
// server types 1 to 3, discovery modes 0 and 1.
const char16_t* GetAuthMechName(int32_t authMech);
const char16_t* GetThriftTransportName(int32_t transport);
const char16_t* GetServerTypeName(int32_t serverType);
const char16_t* GetServiceDiscoveryModeName(int32_t mode);
// -1 for a text no entry carries.
int32_t FindAuthMechByName(const Support::orvex_wstring& name);
int32_t FindThriftTransportByName(const Support::orvex_wstring& name);

// Stored texts to choices, compared case-sensitively: "1" and "2" stand, anything else (an absent key
// too) is 3, as the driver reads it.
int32_t ParseServerType(const Support::orvex_wstring& text);
// "1" is ZooKeeper, anything else none.
int32_t ParseServiceDiscoveryMode(const Support::orvex_wstring& text);
// A number from 0 to 10 stands; anything else (above 10 too, which no entry shows) is the product's
// default mechanism.
int32_t ParseAuthMech(const Support::orvex_wstring& text);
// 0, 1 and 2 stand; anything else is SASL.
int32_t ParseThriftTransport(const Support::orvex_wstring& text);

// The choices a main-dialog window shows. Server type 1 when nothing is selected; mechanism and
// transport -1. The discovery index is the selection as an unsigned 16-bit number (65535 for none),
// 0 on a window without the box.
int32_t GetSelectedServerType(const Platform::DialogWindow& window);
int32_t GetSelectedAuthMech(const Platform::DialogWindow& window);
int32_t GetSelectedThriftTransport(const Platform::DialogWindow& window);
int32_t GetServiceDiscoveryModeIndex(const Platform::DialogWindow& window);

bool IsMechanismOneOf(int32_t authMech, std::initializer_list<int32_t> mechanisms);

// "443" for mechanism 6, "10001" for 5, "10000" for any other.
Support::orvex_wstring GetDefaultPortForAuthMech(int32_t authMech);
// True (not valid) when the text is not a number from 0 to 65535; the text then becomes the
// mechanism's default port.
bool CheckPortText(Support::orvex_wstring& text, int32_t authMech);

}  // namespace Orvex::Quarn
