#include "Driver/Setup/QuarnConfigurationChoices.h"

#include <string>

#include "Driver/Core/QuarnUtils.h"
#include "DriverSupport/DSDialogUtils.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Quarn {

namespace {

// Indexed by mechanism.
constexpr const char16_t* QUARN_AUTH_MECH_NAMES[] = {
    u"No Authentication",
    u"Kerberos",
    u"User Name",
    u"User Name and Password",
    u"User Name and Password (SSL)",
    u"Windows Azure HDInsight Emulator",
    u"Windows Azure HDInsight Service",
    u"HTTP",
    u"HTTPS",
    u"Kerberos over HTTP",
    u"Kerberos over HTTPS",
};
static_assert(sizeof(QUARN_AUTH_MECH_NAMES) / sizeof(QUARN_AUTH_MECH_NAMES[0]) == 11);

// Indexed by transport.
constexpr const char16_t* QUARN_TRANSPORT_NAMES[] = {u"Binary", u"SASL", u"HTTP"};
static_assert(sizeof(QUARN_TRANSPORT_NAMES) / sizeof(QUARN_TRANSPORT_NAMES[0]) == 3);

// Indexed by server type - 1.
constexpr const char16_t* QUARN_SERVER_TYPE_NAMES[] = {
    u"SharkServer (Shark 0.8.1 and earlier)",
    u"SharkServer2 (Shark 0.9.*)",
    u"SparkThriftServer (Spark 1.1 and later)",
};
static_assert(sizeof(QUARN_SERVER_TYPE_NAMES) / sizeof(QUARN_SERVER_TYPE_NAMES[0]) == 3);

constexpr const char16_t* QUARN_DISCOVERY_MODE_NAMES[] = {u"No Service Discovery", u"ZooKeeper"};

template <size_t N>
const char16_t* ChoiceNameAt(const char16_t* const (&names)[N], int32_t index) {
    return (index >= 0 && static_cast<size_t>(index) < N) ? names[index] : nullptr;
}

template <size_t N>
int32_t ChoiceIndexOfName(const char16_t* const (&names)[N], const Support::orvex_wstring& name) {
    for (size_t i = 0; i < N; ++i) {
        if (name.IsEqual(Support::orvex_wstring(names[i]), true)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Digits only, nothing else, at most max; -1 otherwise.
int64_t ParseChoiceNumber(const Support::orvex_wstring& text, int64_t max) {
    const int32_t length = text.GetLength();
    if (length <= 0) {
        return -1;
    }
    const char16_t* digits = text.GetConstBuffer();
    int64_t value = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (digits[i] < u'0' || digits[i] > u'9') {
            return -1;
        }
        value = value * 10 + (digits[i] - u'0');
        if (value > max) {
            return -1;
        }
    }
    return value;
}

bool IsChoiceText(const Support::orvex_wstring& text, const char16_t* expected) {
    return text.IsEqual(Support::orvex_wstring(expected), true);
}

}  // namespace

const char16_t* GetAuthMechName(int32_t authMech) {
    return ChoiceNameAt(QUARN_AUTH_MECH_NAMES, authMech);
}

const char16_t* GetThriftTransportName(int32_t transport) {
    return ChoiceNameAt(QUARN_TRANSPORT_NAMES, transport);
}

const char16_t* GetServerTypeName(int32_t serverType) {
    return ChoiceNameAt(QUARN_SERVER_TYPE_NAMES, serverType - 1);
}

const char16_t* GetServiceDiscoveryModeName(int32_t mode) {
    return ChoiceNameAt(QUARN_DISCOVERY_MODE_NAMES, mode);
}

int32_t FindAuthMechByName(const Support::orvex_wstring& name) {
    return ChoiceIndexOfName(QUARN_AUTH_MECH_NAMES, name);
}

int32_t FindThriftTransportByName(const Support::orvex_wstring& name) {
    return ChoiceIndexOfName(QUARN_TRANSPORT_NAMES, name);
}

int32_t ParseServerType(const Support::orvex_wstring& text) {
    if (IsChoiceText(text, u"1")) {
        return 1;
    }
    return IsChoiceText(text, u"2") ? 2 : 3;
}

int32_t ParseServiceDiscoveryMode(const Support::orvex_wstring& text) {
    return IsChoiceText(text, u"1") ? 1 : 0;
}

int32_t ParseAuthMech(const Support::orvex_wstring& text) {
    const int64_t value = ParseChoiceNumber(text, UINT16_MAX);
    if (value < 0 || value > SparkODBC::AUTH_KERBEROS_HTTPS) {
        return SparkODBC::QuarnUtils::GetDsnAuthMech();
    }
    return static_cast<int32_t>(value);
}

int32_t ParseThriftTransport(const Support::orvex_wstring& text) {
    const int64_t value = ParseChoiceNumber(text, UINT32_MAX);
    return (value >= SparkODBC::TRANSPORT_BINARY && value <= SparkODBC::TRANSPORT_HTTP)
               ? static_cast<int32_t>(value)
               : SparkODBC::TRANSPORT_SASL;
}

int32_t GetSelectedServerType(const Platform::DialogWindow& window) {
    const uint16_t index = static_cast<uint16_t>(window.GetCurSel(QuarnMainDialogIds::SERVER_TYPE));
    return index <= 2 ? index + 1 : 1;
}

int32_t GetSelectedAuthMech(const Platform::DialogWindow& window) {
    return FindAuthMechByName(DriverSupport::GetDlgItemTextOrDefault(window, QuarnMainDialogIds::AUTH_MECH,
                                                                     Support::orvex_wstring(u"")));
}

int32_t GetSelectedThriftTransport(const Platform::DialogWindow& window) {
    return FindThriftTransportByName(DriverSupport::GetDlgItemTextOrDefault(
        window, QuarnMainDialogIds::THRIFT_TRANSPORT, Support::orvex_wstring(u"")));
}

int32_t GetServiceDiscoveryModeIndex(const Platform::DialogWindow& window) {
    if (!window.HasControl(QuarnMainDialogIds::DISCOVERY_MODE)) {
        return 0;
    }
    return static_cast<uint16_t>(window.GetCurSel(QuarnMainDialogIds::DISCOVERY_MODE));
}

bool IsMechanismOneOf(int32_t authMech, std::initializer_list<int32_t> mechanisms) {
    for (int32_t mechanism : mechanisms) {
        if (mechanism == authMech) {
            return true;
        }
    }
    return false;
}

Support::orvex_wstring GetDefaultPortForAuthMech(int32_t authMech) {
    switch (authMech) {
    case SparkODBC::AUTH_HDINSIGHT_SERVICE:
        return Support::orvex_wstring(u"443");
    case SparkODBC::AUTH_HDINSIGHT_EMULATOR:
        return Support::orvex_wstring(u"10001");
    default:
        return Support::orvex_wstring(u"10000");
    }
}

bool CheckPortText(Support::orvex_wstring& text, int32_t authMech) {
    if (ParseChoiceNumber(text, UINT16_MAX) >= 0) {
        return false;
    }
    text = GetDefaultPortForAuthMech(authMech);
    return true;
}

}  // namespace Orvex::Quarn
