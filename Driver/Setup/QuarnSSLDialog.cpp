#include "Driver/Setup/QuarnSSLDialog.h"

#include <iterator>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogHost.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Quarn {

namespace {

constexpr int SSL_NAME_MISMATCH = 1056;
constexpr int SSL_TRUSTED_CERTS = 1057;
constexpr int SSL_TRUSTED_CERTS_BROWSE = 1058;
constexpr int SSL_TWO_WAY = 1103;
constexpr int SSL_CLIENT_CERT = 1105;
constexpr int SSL_ENABLE = 1107;
constexpr int SSL_CLIENT_CERT_BROWSE = 1108;
constexpr int SSL_CLIENT_KEY = 1110;
constexpr int SSL_CLIENT_KEY_BROWSE = 1111;
constexpr int SSL_KEY_PASSWORD = 1113;
constexpr int SSL_SAVE_PASSWORD = 1115;
constexpr int SSL_SELF_SIGNED = 1116;
constexpr int SSL_DRIVER_WIDE_NOTE = 1117;
constexpr int SSL_REFUSAL = 1118;
constexpr int SSL_TRUSTED_CERTS_LABEL = 1104;
constexpr int SSL_CLIENT_CERT_LABEL = 1106;
constexpr int SSL_CLIENT_KEY_LABEL = 1109;

constexpr QuarnSubDialog::ShownSetting SSL_SHOWN[] = {
    {SSL_ENABLE, QuarnDSNConfiguration::SSL},
    {SSL_NAME_MISMATCH, QuarnDSNConfiguration::CA_ISSUED_CERT_NAMES_MISMATCH},
    {SSL_SELF_SIGNED, QuarnDSNConfiguration::ALLOW_SELF_SIGNED_SERVER_CERT},
    {SSL_TRUSTED_CERTS_LABEL, QuarnDSNConfiguration::TRUSTED_CERTS},
    {SSL_TWO_WAY, QuarnDSNConfiguration::TWO_WAY_SSL},
    {SSL_CLIENT_CERT_LABEL, QuarnDSNConfiguration::CLIENT_CERT},
    {SSL_CLIENT_KEY_LABEL, QuarnDSNConfiguration::CLIENT_PRIVATE_KEY},
};

// The controls whose state the dialog sets; labels and Cancel stay as they are.
constexpr int SSL_STATE_CONTROLS[] = {
    Platform::IDOK, SSL_NAME_MISMATCH,     SSL_TRUSTED_CERTS, SSL_TRUSTED_CERTS_BROWSE,
    SSL_TWO_WAY,    SSL_CLIENT_CERT,       SSL_ENABLE,        SSL_CLIENT_CERT_BROWSE,
    SSL_CLIENT_KEY, SSL_CLIENT_KEY_BROWSE, SSL_KEY_PASSWORD,  SSL_SAVE_PASSWORD,
    SSL_SELF_SIGNED};

// What a file chooser's buffer holds, terminator included.
constexpr size_t SSL_PATH_UNITS = 32768;

}  // namespace

QuarnSSLDialog::QuarnSSLDialog(QuarnDSNConfiguration& configuration, int32_t authMech, bool connectionDialog)
    : QuarnSubDialog(configuration), m_authMech(authMech), m_connectionDialog(connectionDialog) {}

intptr_t QuarnSSLDialog::Show(Platform::WindowHandle parent) {
    return RunSubDialog(DriverSupport::DSDialogTemplates::SSL_OPTIONS, parent);
}

void QuarnSSLDialog::Initialize() {
    const QuarnDSNConfiguration& configuration = *m_configuration;
    const bool hdInsightService = m_authMech == SparkODBC::AUTH_HDINSIGHT_SERVICE;
    if (m_authMech == SparkODBC::AUTH_USER_NAME || m_authMech == SparkODBC::AUTH_HDINSIGHT_EMULATOR) {
        m_window->CheckItem(SSL_ENABLE, false);
    } else {
        m_window->CheckItem(SSL_ENABLE, hdInsightService || IsFlagSet(configuration.GetSSL()));
    }
    m_window->CheckItem(SSL_NAME_MISMATCH,
                        !hdInsightService && IsFlagSet(configuration.GetCAIssuedCertNamesMismatch()));
    m_window->CheckItem(SSL_SELF_SIGNED,
                        !hdInsightService && IsFlagSet(configuration.GetAllowSelfSignedServerCert()));
    Support::orvex_wstring trustedCerts = configuration.GetTrustedCerts();
    if (trustedCerts.GetLength() == 0) {
        // Only a bundle that is there: an empty box means the system's trust store to the connection.
        trustedCerts = Support::orvex_wstring(SparkODBC::QuarnUtils::GetBundledTrustedCertsPath());
    }
    DriverSupport::SetDlgItemWText(*m_window, SSL_TRUSTED_CERTS, trustedCerts);
    CheckFromFlag(SSL_TWO_WAY, configuration.GetTwoWaySSL());
    DriverSupport::SetDlgItemWText(*m_window, SSL_CLIENT_CERT, configuration.GetClientCert());
    DriverSupport::SetDlgItemWText(*m_window, SSL_CLIENT_KEY, configuration.GetClientPrivateKey());
    DriverSupport::SetDlgItemWText(*m_window, SSL_KEY_PASSWORD, configuration.GetClientPrivateKeyPassword());
    m_window->CheckItem(SSL_SAVE_PASSWORD, configuration.GetSaveClientKeyPassword());
    UpdateControlStates();
    MarkDriverWideSettings(SSL_SHOWN, std::size(SSL_SHOWN), SSL_DRIVER_WIDE_NOTE);
}

bool QuarnSSLDialog::OnCommand(int id, int) {
    switch (id) {
    case SSL_TRUSTED_CERTS_BROWSE:
        ChooseFile(SSL_TRUSTED_CERTS);
        break;
    case SSL_CLIENT_CERT_BROWSE:
        ChooseFile(SSL_CLIENT_CERT);
        break;
    case SSL_CLIENT_KEY_BROWSE:
        ChooseFile(SSL_CLIENT_KEY);
        break;
    default:
        break;
    }
    UpdateControlStates();
    return false;
}

void QuarnSSLDialog::UpdateControlStates() {
    std::map<int, bool> states;
    for (int id : SSL_STATE_CONTROLS) {
        states[id] = true;
    }
    const auto disable = [&states](std::initializer_list<int> ids) {
        for (int id : ids) {
            states[id] = false;
        }
    };
    if (m_authMech == SparkODBC::AUTH_USER_NAME || m_authMech == SparkODBC::AUTH_HDINSIGHT_EMULATOR ||
        m_authMech == SparkODBC::AUTH_HDINSIGHT_SERVICE) {
        disable({SSL_ENABLE});
    }
    if (m_authMech == SparkODBC::AUTH_HDINSIGHT_SERVICE) {
        disable({SSL_NAME_MISMATCH, SSL_SELF_SIGNED});
    }
    if (m_connectionDialog) {
        disable({SSL_SAVE_PASSWORD});
    }
    const bool ssl = m_window->IsItemChecked(SSL_ENABLE);
    if (!ssl) {
        disable(
            {SSL_TRUSTED_CERTS_BROWSE, SSL_TRUSTED_CERTS, SSL_NAME_MISMATCH, SSL_SELF_SIGNED, SSL_TWO_WAY});
    }
    std::u16string refusal;
    if (ssl && m_window->IsItemChecked(SSL_TWO_WAY)) {
        // Two-way TLS cannot work without both client files.
        if (m_window->GetItemTextLength(SSL_CLIENT_CERT) == 0 ||
            m_window->GetItemTextLength(SSL_CLIENT_KEY) == 0) {
            disable({Platform::IDOK});
            refusal = u"Two-way SSL needs a client certificate file and its private key file.";
        }
    } else {
        disable({SSL_CLIENT_CERT, SSL_CLIENT_CERT_BROWSE, SSL_CLIENT_KEY, SSL_CLIENT_KEY_BROWSE,
                 SSL_KEY_PASSWORD, SSL_SAVE_PASSWORD});
    }
    if (!m_editAll) {
        disable({SSL_TRUSTED_CERTS_BROWSE, SSL_TRUSTED_CERTS, SSL_NAME_MISMATCH, SSL_SELF_SIGNED, SSL_TWO_WAY,
                 SSL_KEY_PASSWORD, SSL_SAVE_PASSWORD});
    }
    for (const auto& [id, enabled] : states) {
        m_window->EnableItem(id, enabled);
    }
    m_window->SetItemText(SSL_REFUSAL, refusal);
}

void QuarnSSLDialog::DoOkAction() {
    const auto setPath = [this](int id, QuarnDSNConfiguration::Setting setting) {
        SetTextIfChanged(setting, DriverSupport::GetTrimmedDlgItemText(*m_window, id));
    };
    // Disabled, the switch shows what the mechanism forces at every connect; storing it would turn a
    // driver-wide TLS off for good once another mechanism is chosen.
    if (m_window->IsItemEnabled(SSL_ENABLE)) {
        SetFlagIfChanged(SSL_ENABLE, QuarnDSNConfiguration::SSL);
    }
    if (!m_window->IsItemChecked(SSL_ENABLE)) {
        return;
    }
    setPath(SSL_TRUSTED_CERTS, QuarnDSNConfiguration::TRUSTED_CERTS);
    SetFlagIfChanged(SSL_NAME_MISMATCH, QuarnDSNConfiguration::CA_ISSUED_CERT_NAMES_MISMATCH);
    SetFlagIfChanged(SSL_SELF_SIGNED, QuarnDSNConfiguration::ALLOW_SELF_SIGNED_SERVER_CERT);
    SetFlagIfChanged(SSL_TWO_WAY, QuarnDSNConfiguration::TWO_WAY_SSL);
    if (!m_window->IsItemChecked(SSL_TWO_WAY)) {
        return;
    }
    setPath(SSL_CLIENT_CERT, QuarnDSNConfiguration::CLIENT_CERT);
    setPath(SSL_CLIENT_KEY, QuarnDSNConfiguration::CLIENT_PRIVATE_KEY);
    // Blanks belong to a password: the one tested and the one saved are the one typed.
    SetTextIfChanged(QuarnDSNConfiguration::CLIENT_PRIVATE_KEY_PASSWORD,
                     Support::orvex_wstring(m_window->GetItemText(SSL_KEY_PASSWORD)));
    if (!m_connectionDialog) {
        m_configuration->SetSaveClientKeyPassword(m_window->IsItemChecked(SSL_SAVE_PASSWORD));
    }
}

void QuarnSSLDialog::ChooseFile(int editId) {
    std::u16string path;
    if (Platform::DialogHost::GetCurrent().ChooseOpenFile(m_window->GetHandle(), std::u16string(), path) &&
        path.size() < SSL_PATH_UNITS) {
        m_window->SetItemText(editId, path);
    }
}

}  // namespace Orvex::Quarn
