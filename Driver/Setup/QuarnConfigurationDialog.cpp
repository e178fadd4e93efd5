#include "Driver/Setup/QuarnConfigurationDialog.h"

#include <initializer_list>
#include <iterator>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/HttpPropertiesDialog.h"
#include "Driver/Setup/QuarnAdvancedDialog.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSSLDialog.h"
#include "Driver/Setup/QuarnSetupException.h"
#include "Driver/Setup/QuarnSubDialog.h"
#include "Driver/Setup/QuarnTestDialog.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/DSLoggingDialog.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogHost.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/Installer.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Quarn {

namespace {

namespace Ids = QuarnMainDialogIds;
using SparkODBC::QuarnUtils;

constexpr int QUARN_MESSAGE_DSN_EMPTY = 109;
constexpr int QUARN_MESSAGE_DSN_CHARACTERS = 111;
constexpr int QUARN_MESSAGE_DSN_BLANKS = 113;
constexpr int QUARN_MESSAGE_DSN_LENGTH = 114;
constexpr int QUARN_CAPTION_INVALID_DSN = 112;
constexpr int QUARN_CAPTION_INVALID_PORT = 126;
constexpr int QUARN_MESSAGE_INVALID_PORT = 127;
constexpr int QUARN_MESSAGE_HOST_EMPTY = 128;
constexpr int QUARN_CAPTION_INVALID_HOST = 130;
constexpr int QUARN_TEXT_64_BIT = 139;
constexpr int QUARN_MESSAGE_DSN_EXISTS = 140;
constexpr int QUARN_MESSAGE_NOT_STORABLE = 141;
constexpr int QUARN_CAPTION_NOT_STORABLE = 142;

// The characters a data source name may not hold, as the installer also refuses them.
constexpr char16_t QUARN_DSN_FORBIDDEN[] = u"[]{}(),;?*=!@\\";

constexpr size_t QUARN_DSN_LIMIT = 32;

constexpr size_t QUARN_HOST_LIMIT = 32767;
constexpr size_t QUARN_FIELD_LIMIT = 260;
constexpr int QUARN_FIELDS_OF_260[] = {
    Ids::DESCRIPTION,      Ids::PORT,      Ids::DATABASE, Ids::KRB_REALM,      Ids::KRB_HOST_FQDN,
    Ids::KRB_SERVICE_NAME, Ids::USER_NAME, Ids::PASSWORD, Ids::DELEGATION_UID, Ids::ZK_NAMESPACE};

// The labels of the fields that may show a driver-wide value, and the note that explains their mark.
constexpr QuarnSubDialog::ShownSetting QUARN_MAIN_SHOWN[] = {
    {1131, QuarnDSNConfiguration::SPARK_SERVER_TYPE},
    {1132, QuarnDSNConfiguration::PORT},
    {1133, QuarnDSNConfiguration::SCHEMA},
    {1134, QuarnDSNConfiguration::AUTH_MECH},
    {1135, QuarnDSNConfiguration::KRB_REALM},
    {1136, QuarnDSNConfiguration::KRB_HOST_FQDN},
    {1137, QuarnDSNConfiguration::KRB_SERVICE_NAME},
    {1138, QuarnDSNConfiguration::UID},
    {1139, QuarnDSNConfiguration::DELEGATION_UID},
    {1140, QuarnDSNConfiguration::THRIFT_TRANSPORT},
};
constexpr int QUARN_MAIN_DRIVER_WIDE_NOTE = 1141;

// In the order the sorted box shows them.
constexpr int32_t QUARN_LISTED_TRANSPORTS[] = {SparkODBC::TRANSPORT_BINARY, SparkODBC::TRANSPORT_HTTP,
                                               SparkODBC::TRANSPORT_SASL};

Support::orvex_wstring ChoiceText(int32_t value) {
    return Support::NumberConverter::ConvertInt32ToWString(value);
}

// The mechanisms that read a password, and with it the save-password box.
bool TakesPassword(int32_t authMech) {
    return IsMechanismOneOf(authMech, {SparkODBC::AUTH_USER_NAME_PASSWORD, SparkODBC::AUTH_HDINSIGHT_EMULATOR,
                                       SparkODBC::AUTH_HDINSIGHT_SERVICE});
}

// What the transport box lists while the mechanism is shown; a mechanism it does not show lists all.
bool IsListedTransport(int32_t authMech, int32_t transport) {
    switch (authMech) {
    case SparkODBC::AUTH_NONE:
        return transport != SparkODBC::TRANSPORT_SASL;
    case SparkODBC::AUTH_KERBEROS:
        return transport != SparkODBC::TRANSPORT_BINARY;
    case SparkODBC::AUTH_USER_NAME:
        return transport == SparkODBC::TRANSPORT_SASL;
    case SparkODBC::AUTH_HDINSIGHT_EMULATOR:
    case SparkODBC::AUTH_HDINSIGHT_SERVICE:
        return transport == SparkODBC::TRANSPORT_HTTP;
    default:
        return true;
    }
}

}  // namespace

QuarnConfigurationDialog::QuarnConfigurationDialog(QuarnDSNConfiguration& configuration,
                                                   const Support::orvex_wstring& title)
    : QuarnDialogBase(configuration),
      m_title(title),
      m_connectionDialog(title.IsEqual(Support::orvex_wstring(CONNECTION_DIALOG_TITLE), true)) {}

QuarnConfigurationDialog::~QuarnConfigurationDialog() = default;

intptr_t QuarnConfigurationDialog::Show(Platform::WindowHandle parent) {
    return RunDialog(
        *DriverSupport::DSDialogTemplates::Find(DriverSupport::DSDialogTemplates::DSN_CONFIGURATION), parent);
}

intptr_t QuarnConfigurationDialog::RunDialog(const Platform::DialogTemplate& dialogTemplate,
                                             Platform::WindowHandle parent) {
    return DriverSupport::RunObjectDialog(
        dialogTemplate, parent, m_window,
        [this](Platform::DialogWindow& window, uint32_t message, int id, int code) {
            return DialogProc(window, message, id, code);
        },
        m_host);
}

bool QuarnConfigurationDialog::DialogProc(Platform::DialogWindow& window, uint32_t message, int id,
                                          int code) {
    if (message == Platform::WM_INITDIALOG) {
        Initialize(window);
        return true;
    }
    if (message != Platform::WM_COMMAND) {
        return false;
    }
    switch (id) {
    case Ids::OK:
    case Ids::CANCEL:
        DoOkAction(id);
        return true;
    case Ids::DSN_NAME:
    case Ids::HOST:
    case Ids::DATABASE:
    case Ids::PORT:
    case Ids::SERVER_TYPE:
    case Ids::AUTH_MECH:
    case Ids::KRB_HOST_FQDN:
    case Ids::KRB_SERVICE_NAME:
    case Ids::DISCOVERY_MODE:
    case Ids::ZK_NAMESPACE:
    case Ids::THRIFT_TRANSPORT:
        if (m_busy || (code != Platform::EN_UPDATE && code != Platform::CBN_SELCHANGE)) {
            return false;
        }
        OnControlChange(id, code);
        return true;
    case Ids::ADVANCED_OPTIONS:
    case Ids::SSL_OPTIONS:
    case Ids::HTTP_OPTIONS:
    case Ids::LOGGING_OPTIONS:
    case Ids::TEST:
        OpenSubDialog(id);
        return true;
    default:
        return false;
    }
}

void QuarnConfigurationDialog::OpenSubDialog(int id) {
    // Each sub-dialog edits the same configuration in memory; only this dialog's OK leads to a save.
    switch (id) {
    case Ids::ADVANCED_OPTIONS: {
        QuarnAdvancedDialog advanced(*m_configuration);
        advanced.SetEditAll(m_editAll);
        advanced.Show(m_window->GetHandle());
        break;
    }
    case Ids::SSL_OPTIONS: {
        QuarnSSLDialog ssl(*m_configuration, GetSelectedAuthMech(*m_window), m_connectionDialog);
        ssl.SetEditAll(m_editAll);
        ssl.Show(m_window->GetHandle());
        break;
    }
    case Ids::HTTP_OPTIONS:
        HttpPropertiesDialog(*m_configuration).Show(m_window->GetHandle());
        break;
    case Ids::TEST:
        QuarnTestDialog(*m_configuration, m_testFunctions != nullptr
                                              ? *m_testFunctions
                                              : QuarnOdbcFunctions::GetDriverFunctions())
            .Show(m_window->GetHandle());
        break;
    case Ids::LOGGING_OPTIONS:
        DriverSupport::DSLoggingDialog::Show(m_window->GetHandle(), m_configuration->GetDsnSettingsStore());
        break;
    default:
        break;
    }
}

void QuarnConfigurationDialog::Initialize(Platform::DialogWindow& window) {
    m_window = &window;
    QuarnDSNConfiguration& configuration = *m_configuration;
    SetTextLimit(Ids::DSN_NAME, QUARN_DSN_LIMIT);
    SetTextLimit(Ids::HOST, QUARN_HOST_LIMIT);
    for (int id : QUARN_FIELDS_OF_260) {
        SetTextLimit(id, QUARN_FIELD_LIMIT);
    }
    DriverSupport::CenterDialog(window);
    window.SetCaption(
        (DriverSupport::DSProductHelper::GetDriverName() + Support::orvex_wstring(u" ") + m_title)
            .GetAsWString());
    DriverSupport::SetDlgItemWText(window, Ids::VERSION_LABEL,
                                   Support::orvex_wstring(u"v") +
                                       DriverSupport::DSProductHelper::GetDriverVersion() +
                                       DriverSupport::LoadResourceString(QUARN_TEXT_64_BIT));
    FillComboBoxes();

    SetControlText(Ids::DSN_NAME, configuration.GetDsn());
    SetControlText(Ids::DESCRIPTION, configuration.GetDescription());
    SetControlText(Ids::HOST, configuration.GetHost());
    // The field shows a usable port; the configuration keeps what it had until OK.
    Support::orvex_wstring port = configuration.GetPort();
    CheckPortText(port, ParseAuthMech(configuration.GetAuthMech()));
    SetControlText(Ids::PORT, port);
    SetControlText(Ids::DATABASE, configuration.GetSchema());
    SetControlText(Ids::ZK_NAMESPACE, configuration.GetZKNamespace());

    m_serverType = ParseServerType(configuration.GetSparkServerType());
    m_discoveryMode = ParseServiceDiscoveryMode(configuration.GetServiceDiscoveryMode());
    auto authMech = static_cast<SparkODBC::SOAuthMech>(ParseAuthMech(configuration.GetAuthMech()));
    auto transport =
        static_cast<SparkODBC::SOThriftTransport>(ParseThriftTransport(configuration.GetThriftTransport()));
    const bool storedSsl = QuarnSubDialog::IsFlagSet(configuration.GetSSL());
    bool ssl = storedSsl;
    const SparkODBC::SOAuthMech storedAuthMech = authMech;
    QuarnUtils::NormalizeAuthSettings(authMech, transport, ssl);
    // Only a combined mechanism folded into a plain one carries its TLS choice into SSL. A plain one
    // that rules TLS out rules it out at every connect anyway; writing that here would turn the
    // driver-wide TLS off for good once another mechanism is chosen.
    if (ssl != storedSsl && authMech != storedAuthMech) {
        configuration.SetSSL(Support::orvex_wstring(ssl ? u"1" : u"0"));
    }
    QuarnUtils::MapHDInsightAuthMechIfSuppressed(authMech);
    m_authMech = authMech;
    m_transport = transport;
    m_openedChoices = {{QuarnDSNConfiguration::SPARK_SERVER_TYPE, m_serverType},
                       {QuarnDSNConfiguration::SERVICE_DISCOVERY_MODE, m_discoveryMode},
                       {QuarnDSNConfiguration::AUTH_MECH, m_authMech},
                       {QuarnDSNConfiguration::THRIFT_TRANSPORT, m_transport}};

    // A HiveServer1 server shows the choices it supports; the current ones stay for a switch back.
    const bool hiveServer1 = m_serverType == SparkODBC::SHARK_SERVER;
    window.SetCurSel(Ids::SERVER_TYPE, m_serverType - 1);
    window.SetCurSel(Ids::DISCOVERY_MODE, hiveServer1 ? SparkODBC::DISCOVERY_NONE : m_discoveryMode);
    const int32_t shownAuthMech = hiveServer1 ? SparkODBC::AUTH_NONE : m_authMech;
    SelectAuthMech(shownAuthMech);
    SelectThriftTransport(hiveServer1 ? SparkODBC::TRANSPORT_BINARY : m_transport);

    SetControlText(Ids::KRB_REALM, configuration.GetKrbRealm());
    SetControlText(Ids::KRB_HOST_FQDN, configuration.GetKrbHostFQDN());
    SetControlText(Ids::KRB_SERVICE_NAME, configuration.GetKrbServiceName());
    SetControlText(Ids::USER_NAME, configuration.GetUID());
    if (TakesPassword(shownAuthMech)) {
        SetControlText(Ids::PASSWORD, configuration.GetPassword());
    }
    DriverSupport::SetDlgItemWText(window, Ids::DELEGATION_UID, configuration.GetDelegationUID());

    UpdateControlStates();
    if (m_connectionDialog) {
        window.EnableItem(Ids::SAVE_PASSWORD, false);
    }
    QuarnSubDialog::MarkDriverWideSettings(window, configuration, QUARN_MAIN_SHOWN,
                                           std::size(QUARN_MAIN_SHOWN), QUARN_MAIN_DRIVER_WIDE_NOTE);
    m_busy = false;
}

void QuarnConfigurationDialog::FillComboBoxes() {
    for (int32_t serverType = SparkODBC::SHARK_SERVER; serverType <= SparkODBC::SPARK_THRIFT_SERVER;
         ++serverType) {
        m_window->AddString(Ids::SERVER_TYPE, GetServerTypeName(serverType));
    }
    for (int32_t mode = SparkODBC::DISCOVERY_NONE; mode <= SparkODBC::DISCOVERY_ZOOKEEPER; ++mode) {
        m_window->AddString(Ids::DISCOVERY_MODE, GetServiceDiscoveryModeName(mode));
    }
    const bool hdInsight = !QuarnUtils::IsHDInsightSuppressed();
    for (int32_t authMech : {SparkODBC::AUTH_NONE, SparkODBC::AUTH_KERBEROS, SparkODBC::AUTH_USER_NAME,
                             SparkODBC::AUTH_USER_NAME_PASSWORD, SparkODBC::AUTH_HDINSIGHT_EMULATOR,
                             SparkODBC::AUTH_HDINSIGHT_SERVICE}) {
        if (hdInsight || !IsMechanismOneOf(authMech, {SparkODBC::AUTH_HDINSIGHT_EMULATOR,
                                                      SparkODBC::AUTH_HDINSIGHT_SERVICE})) {
            m_window->AddString(Ids::AUTH_MECH, GetAuthMechName(authMech));
        }
    }
    for (int32_t transport : QUARN_LISTED_TRANSPORTS) {
        m_window->AddString(Ids::THRIFT_TRANSPORT, GetThriftTransportName(transport));
    }
}

void QuarnConfigurationDialog::SelectAuthMech(int32_t authMech) {
    const char16_t* name = GetAuthMechName(authMech);
    m_window->SetCurSel(Ids::AUTH_MECH, name != nullptr ? m_window->FindStringExact(Ids::AUTH_MECH, -1, name)
                                                        : Platform::CB_ERR);
    RefreshTransportList();
}

void QuarnConfigurationDialog::SelectThriftTransport(int32_t transport) {
    const char16_t* name = GetThriftTransportName(transport);
    m_window->SetCurSel(
        Ids::THRIFT_TRANSPORT,
        name != nullptr ? m_window->FindStringExact(Ids::THRIFT_TRANSPORT, -1, name) : Platform::CB_ERR);
}

void QuarnConfigurationDialog::RefreshTransportList() {
    const int32_t authMech = GetSelectedAuthMech(*m_window);
    const bool hiveServer2 = QuarnUtils::IsHS2ServerType(GetSelectedServerType(*m_window));
    for (int32_t transport : QUARN_LISTED_TRANSPORTS) {
        bool allowed = IsListedTransport(authMech, transport);
        if (!hiveServer2 && transport != SparkODBC::TRANSPORT_BINARY) {
            allowed = false;
        }
        const char16_t* name = GetThriftTransportName(transport);
        const int index = m_window->FindStringExact(Ids::THRIFT_TRANSPORT, -1, name);
        if (allowed && index == Platform::CB_ERR) {
            m_window->AddString(Ids::THRIFT_TRANSPORT, name);
        } else if (!allowed && index != Platform::CB_ERR) {
            m_window->DeleteString(Ids::THRIFT_TRANSPORT, index);
        }
    }
}

void QuarnConfigurationDialog::OnControlChange(int id, int code) {
    m_busy = true;
    Platform::DialogWindow& window = *m_window;
    if (code == Platform::CBN_SELCHANGE) {
        switch (id) {
        case Ids::SERVER_TYPE: {
            const int32_t serverType = GetSelectedServerType(window);
            if (serverType != m_serverType) {
                if (serverType == SparkODBC::SHARK_SERVER) {
                    window.SetCurSel(Ids::DISCOVERY_MODE, SparkODBC::DISCOVERY_NONE);
                    SelectAuthMech(SparkODBC::AUTH_NONE);
                    SelectThriftTransport(SparkODBC::TRANSPORT_BINARY);
                } else if (m_serverType == SparkODBC::SHARK_SERVER) {
                    window.SetCurSel(Ids::DISCOVERY_MODE, m_discoveryMode);
                    SelectAuthMech(m_authMech);
                    SelectThriftTransport(m_transport);
                }
                m_serverType = serverType;
            }
            break;
        }
        case Ids::AUTH_MECH: {
            const int32_t authMech = GetSelectedAuthMech(window);
            if (authMech != m_authMech) {
                auto transport = static_cast<SparkODBC::SOThriftTransport>(m_transport);
                QuarnUtils::AdjustTransportForAuthMech(static_cast<SparkODBC::SOAuthMech>(authMech),
                                                       transport);
                m_transport = transport;
                RefreshTransportList();
                SelectThriftTransport(m_transport);
                m_authMech = authMech;
            }
            break;
        }
        case Ids::DISCOVERY_MODE:
            m_discoveryMode = window.GetCurSel(Ids::DISCOVERY_MODE);
            break;
        case Ids::THRIFT_TRANSPORT:
            if (GetSelectedServerType(window) != SparkODBC::SHARK_SERVER) {
                m_transport = GetSelectedThriftTransport(window);
            }
            break;
        default:
            break;
        }
    }
    UpdateControlStates();
    m_busy = false;
}

bool QuarnConfigurationDialog::IsFieldEmpty(int id) const {
    return m_window->GetItemTextLength(id) == 0;
}

void QuarnConfigurationDialog::SetStates(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) {
        m_controlStates[id] = enabled;
    }
}

void QuarnConfigurationDialog::DisableFor(const char* missingKey, std::initializer_list<int> ids) {
    SetStates(ids, false);
    m_missingFields.emplace_back(missingKey);
}

void QuarnConfigurationDialog::UpdateControlStates() {
    const Platform::DialogWindow& window = *m_window;
    m_missingFields.clear();
    SetStates(
        {Ids::OK, Ids::TEST, Ids::DSN_NAME, Ids::DESCRIPTION, Ids::DATABASE, Ids::AUTH_MECH, Ids::KRB_REALM,
         Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::USER_NAME, Ids::PASSWORD, Ids::SAVE_PASSWORD,
         Ids::ZK_NAMESPACE, Ids::PORT, Ids::DISCOVERY_MODE, Ids::SSL_OPTIONS, Ids::HTTP_OPTIONS},
        true);
    m_controlStates[Ids::DELEGATION_UID] = QuarnUtils::IsHS2ServerType(m_serverType);

    if (QuarnUtils::IsHS2ServerType(GetSelectedServerType(window))) {
        if (m_authMech == SparkODBC::AUTH_KERBEROS) {
            if (IsFieldEmpty(Ids::KRB_HOST_FQDN)) {
                DisableFor("KrbHostFQDN", {Ids::OK, Ids::TEST});
            }
            if (IsFieldEmpty(Ids::KRB_SERVICE_NAME)) {
                DisableFor("KrbServiceName", {Ids::OK, Ids::TEST});
            }
        } else {
            SetStates({Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME}, false);
        }
        if (!IsMechanismOneOf(m_authMech, {SparkODBC::AUTH_USER_NAME}) && !TakesPassword(m_authMech)) {
            SetStates({Ids::USER_NAME}, false);
        }
        if (!TakesPassword(m_authMech)) {
            SetStates({Ids::PASSWORD, Ids::SAVE_PASSWORD}, false);
        }
        if (GetSelectedThriftTransport(window) != SparkODBC::TRANSPORT_HTTP) {
            SetStates({Ids::HTTP_OPTIONS}, false);
        }
    } else {
        SetStates({Ids::DISCOVERY_MODE, Ids::ZK_NAMESPACE, Ids::AUTH_MECH, Ids::KRB_REALM, Ids::KRB_HOST_FQDN,
                   Ids::KRB_SERVICE_NAME, Ids::USER_NAME, Ids::PASSWORD, Ids::DELEGATION_UID,
                   Ids::SSL_OPTIONS, Ids::HTTP_OPTIONS, Ids::SAVE_PASSWORD},
                  false);
    }

    if (GetServiceDiscoveryModeIndex(window) == SparkODBC::DISCOVERY_ZOOKEEPER) {
        SetStates({Ids::PORT}, false);
        if (IsFieldEmpty(Ids::ZK_NAMESPACE)) {
            DisableFor("ZKNamespace", {Ids::OK, Ids::TEST});
        }
    } else {
        SetStates({Ids::ZK_NAMESPACE}, false);
        if (IsControlPresent(Ids::PORT) && IsFieldEmpty(Ids::PORT)) {
            DisableFor("Port", {Ids::OK, Ids::TEST});
        }
    }
    if (IsControlPresent(Ids::PORT) && IsFieldEmpty(Ids::HOST)) {
        DisableFor("Host", {Ids::OK, Ids::TEST});
    }
    if (m_dsnNameRequired && IsFieldEmpty(Ids::DSN_NAME)) {
        DisableFor("DSN", {Ids::OK});
    }
    if (!m_dsnNameEditable) {
        SetStates({Ids::DSN_NAME}, false);
    }
    if (!m_editAll) {
        SetStates({Ids::DSN_NAME, Ids::DESCRIPTION, Ids::DATABASE, Ids::SERVER_TYPE, Ids::DISCOVERY_MODE,
                   Ids::AUTH_MECH, Ids::KRB_REALM},
                  false);
        if (!TakesPassword(m_authMech)) {
            SetStates({Ids::USER_NAME}, false);
        }
        SetStates({Ids::DELEGATION_UID, Ids::HTTP_OPTIONS}, false);
    }
    if (m_connectionDialog) {
        SetStates({Ids::SAVE_PASSWORD}, false);
    }
    for (const auto& state : m_controlStates) {
        ApplyControlState(state.first);
    }
}

void QuarnConfigurationDialog::DoOkAction(int command) {
    if (command == Ids::CANCEL) {
        m_window->EndDialog(0);
        return;
    }
    QuarnDSNConfiguration& configuration = *m_configuration;
    const Support::orvex_wstring empty(u"");
    if (m_dsnNameRequired && !ReadDsnName()) {
        return;
    }
    configuration.SetDescription(GetControlText(Ids::DESCRIPTION, empty));
    configuration.SetSchema(GetControlText(Ids::DATABASE, empty));
    if (!ReadHost()) {
        return;
    }
    const int32_t serverType = GetSelectedServerType(*m_window);
    SetChoice(QuarnDSNConfiguration::SPARK_SERVER_TYPE, serverType, ParseServerType);
    const bool read = serverType == SparkODBC::SHARK_SERVER ? ReadPort(SparkODBC::AUTH_NONE) : ReadChoices();
    if (read && IsSavable()) {
        m_window->EndDialog(1);
    }
}

bool QuarnConfigurationDialog::IsSavable() {
    // The prompt saves nothing.
    if (m_connectionDialog) {
        return true;
    }
    try {
        m_configuration->CheckSavable();
        return true;
    } catch (const QuarnSetupException& error) {
        // Refused here, the dialog stays open with everything typed; after it closed, all would be lost.
        Platform::DialogHost& host = m_host != nullptr ? *m_host : Platform::DialogHost::GetCurrent();
        host.MessageBox(m_window->GetHandle(),
                        (DriverSupport::LoadResourceString(QUARN_MESSAGE_NOT_STORABLE) +
                         Support::orvex_wstring(u" ") + error.GetDetail())
                            .GetAsWString(),
                        DriverSupport::LoadResourceString(QUARN_CAPTION_NOT_STORABLE).GetAsWString(),
                        Platform::MB_ICONINFORMATION);
        return false;
    }
}

bool QuarnConfigurationDialog::ReadChoices() {
    QuarnDSNConfiguration& configuration = *m_configuration;
    const Support::orvex_wstring empty(u"");
    const int32_t authMech = GetSelectedAuthMech(*m_window);
    SetChoice(QuarnDSNConfiguration::AUTH_MECH, authMech, ParseAuthMech);
    // Without the discovery box the configuration keeps its mode and namespace: writing "no discovery"
    // would turn a ZooKeeper data source, or a prompting connection, into a direct one.
    const int32_t discovery = GetServiceDiscoveryModeIndex(*m_window);
    if (m_window->HasControl(Ids::DISCOVERY_MODE)) {
        SetChoice(QuarnDSNConfiguration::SERVICE_DISCOVERY_MODE, discovery, ParseServiceDiscoveryMode);
        m_discoveryMode = discovery;
    }
    if (discovery == SparkODBC::DISCOVERY_ZOOKEEPER) {
        configuration.SetZKNamespace(GetControlText(Ids::ZK_NAMESPACE, empty));
    } else if (!ReadPort(authMech)) {
        return false;
    }
    if (authMech == SparkODBC::AUTH_KERBEROS) {
        configuration.SetKrbRealm(GetControlText(Ids::KRB_REALM, empty));
        configuration.SetKrbHostFQDN(GetControlText(Ids::KRB_HOST_FQDN, empty));
        configuration.SetKrbServiceName(GetControlText(Ids::KRB_SERVICE_NAME, empty));
    } else if (authMech == SparkODBC::AUTH_USER_NAME) {
        configuration.SetUID(GetControlText(Ids::USER_NAME, empty));
    } else if (TakesPassword(authMech)) {
        configuration.SetUID(GetControlText(Ids::USER_NAME, empty));
        configuration.SetPassword(GetControlText(Ids::PASSWORD, empty));
        if (!m_connectionDialog) {
            configuration.SetSavePassword(m_window->IsItemChecked(Ids::SAVE_PASSWORD));
        }
    }
    configuration.SetDelegationUID(DriverSupport::GetTrimmedDlgItemText(*m_window, Ids::DELEGATION_UID));
    SetChoice(QuarnDSNConfiguration::THRIFT_TRANSPORT, GetSelectedThriftTransport(*m_window),
              ParseThriftTransport);
    return true;
}

void QuarnConfigurationDialog::SetChoice(QuarnDSNConfiguration::Setting setting, int32_t choice,
                                         int32_t (*parse)(const Support::orvex_wstring&)) {
    // A choice left as the dialog opened with it stays as stored, though the dialog showed it as the
    // connection reads it (a transport the mechanism cannot use); a text that already means the choice
    // stays too, so that a key the store lacks stays absent.
    const auto opened = m_openedChoices.find(setting);
    if (opened != m_openedChoices.end() && opened->second == choice) {
        return;
    }
    if (parse(m_configuration->GetSetting(setting)) != choice) {
        m_configuration->SetSetting(setting, ChoiceText(choice));
    }
}

bool QuarnConfigurationDialog::ReadDsnName() {
    const Support::orvex_wstring name = GetControlText(Ids::DSN_NAME, Support::orvex_wstring(u""));
    if (name.GetLength() == 0) {
        ShowMessage(QUARN_MESSAGE_DSN_EMPTY, QUARN_CAPTION_INVALID_DSN, Platform::MB_ICONINFORMATION);
        return false;
    }
    const std::u16string& text = name.GetAsWString();
    if (text.find_first_of(QUARN_DSN_FORBIDDEN) != std::u16string::npos) {
        ShowMessage(QUARN_MESSAGE_DSN_CHARACTERS, QUARN_CAPTION_INVALID_DSN, Platform::MB_ICONINFORMATION);
        return false;
    }
    // The Driver Manager keeps the name trimmed: every later write to it would miss the section.
    if (Platform::Installer::IsTrimmedBlank(text.front()) ||
        Platform::Installer::IsTrimmedBlank(text.back())) {
        ShowMessage(QUARN_MESSAGE_DSN_BLANKS, QUARN_CAPTION_INVALID_DSN, Platform::MB_ICONINFORMATION);
        return false;
    }
    // What is left for the installer to refuse is a name over its length in bytes.
    if (!Platform::Installer::IsValidDsn(name.GetAsEncodedString(Support::ENC_UTF8))) {
        ShowMessage(QUARN_MESSAGE_DSN_LENGTH, QUARN_CAPTION_INVALID_DSN, Platform::MB_ICONINFORMATION);
        return false;
    }
    if (m_newDsnOnly &&
        Platform::Installer::HasSection(name.GetAsEncodedString(Support::ENC_UTF8), "odbc.ini")) {
        ShowMessage(QUARN_MESSAGE_DSN_EXISTS, QUARN_CAPTION_INVALID_DSN, Platform::MB_ICONINFORMATION);
        return false;
    }
    m_configuration->SetDsn(name);
    return true;
}

Support::orvex_wstring QuarnConfigurationDialog::GetControlText(int id,
                                                                const Support::orvex_wstring& defaultText) {
    return DriverSupport::GetDlgItemTextOrDefault(*m_window, id, defaultText);
}

void QuarnConfigurationDialog::SetControlText(int id, const Support::orvex_wstring& text) {
    DriverSupport::SetDlgItemWText(*m_window, id, text);
}

void QuarnConfigurationDialog::ApplyControlState(int id) {
    m_window->EnableItem(id, m_controlStates[id]);
}

bool QuarnConfigurationDialog::IsControlPresent(int) {
    return true;
}

void QuarnConfigurationDialog::SetTextLimit(int id, size_t characters) {
    m_window->LimitText(id, characters);
}

bool QuarnConfigurationDialog::ReadHost() {
    const Support::orvex_wstring host(m_window->GetItemText(Ids::HOST));
    if (host.GetLength() == 0) {
        ShowMessage(QUARN_MESSAGE_HOST_EMPTY, QUARN_CAPTION_INVALID_HOST, Platform::MB_ICONINFORMATION);
        return false;
    }
    m_configuration->SetHost(host);
    return true;
}

bool QuarnConfigurationDialog::ReadPort(int32_t authMech) {
    const Support::orvex_wstring port = GetControlText(Ids::PORT, Support::orvex_wstring(u""));
    Support::orvex_wstring checked = port;
    if (!CheckPortText(checked, authMech)) {
        m_configuration->SetPort(port);
        return true;
    }
    ShowMessage(QUARN_MESSAGE_INVALID_PORT, QUARN_CAPTION_INVALID_PORT, Platform::MB_ICONINFORMATION);
    SetControlText(Ids::PORT, checked);
    return false;
}

int QuarnConfigurationDialog::ShowMessage(int textId, int captionId, uint32_t style) {
    Platform::DialogHost& host = m_host != nullptr ? *m_host : Platform::DialogHost::GetCurrent();
    return host.MessageBox(m_window != nullptr ? m_window->GetHandle() : nullptr,
                           DriverSupport::LoadResourceString(textId).GetAsWString(),
                           DriverSupport::LoadResourceString(captionId).GetAsWString(), style);
}

}  // namespace Orvex::Quarn
