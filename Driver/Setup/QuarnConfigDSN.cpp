#include "Driver/Setup/QuarnConfigDSN.h"

#include <odbcinst.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "DSI/DSIFileLogger.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSetupDialogProcess.h"
#include "Driver/Setup/QuarnSetupException.h"
#include "DriverSupport/DSErrorText.h"
#include "DriverSupport/DSProductHelper.h"
#include "Platform/Dialog/DialogHost.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/Installer.h"
#include "Support/ErrorException.h"

namespace Orvex::Quarn {

namespace {

using Platform::Installer;
using Setting = QuarnDSNConfiguration::Setting;

constexpr const char* QUARN_ENTRY_NAMESPACE = "Orvex::Quarn";
constexpr const char* QUARN_ENTRY_CLASS = "ConfigDSN";
constexpr const char16_t* QUARN_ENTRY_SETUP_TITLE = u"DSN Setup";
constexpr const char* QUARN_ENTRY_SSP_PREFIX = "SSP_";
constexpr const char* QUARN_ENTRY_HTTP_HEADER_PREFIX = "http.header.";
// The characters the dialog refuses in a data source name.
constexpr std::string_view QUARN_ENTRY_DSN_FORBIDDEN = "[]{}(),;?*=!@\\";
constexpr size_t QUARN_ENTRY_DSN_CHARACTERS = 32;
constexpr size_t QUARN_ENTRY_FIELD_CHARACTERS = 260;
constexpr size_t QUARN_ENTRY_HOST_CHARACTERS = 32767;
// Only the installer's line bounds it.
constexpr size_t QUARN_ENTRY_ANY_LENGTH = 0;

enum class QuarnRequest : uint8_t { ADD, CONFIGURE, REMOVE };

enum class QuarnValueKind : uint8_t { TEXT, FLAG, NUMBER };

// Where a pair's value goes besides the settings: the password boxes.
enum class QuarnTarget : uint8_t { SETTING, PASSWORD, CLIENT_KEY_PASSWORD };

// A key the attribute list may give, and what its value must be. key null: the setting's odbc.ini key.
struct QuarnAttributeSpec {
    int setting;
    const char* key;
    QuarnTarget target;
    QuarnValueKind kind;
    size_t characters;
    uint64_t low;
    uint64_t high;
};

constexpr uint64_t QUARN_ENTRY_UINT32_MAX = 4294967295U;
constexpr uint64_t QUARN_ENTRY_INT32_MAX = 2147483647U;

constexpr QuarnAttributeSpec EntryText(Setting setting, size_t characters) {
    return {setting, nullptr, QuarnTarget::SETTING, QuarnValueKind::TEXT, characters, 0, 0};
}
constexpr QuarnAttributeSpec EntryFlag(Setting setting) {
    return {setting, nullptr, QuarnTarget::SETTING, QuarnValueKind::FLAG, 1, 0, 1};
}
constexpr QuarnAttributeSpec EntryNumber(Setting setting, uint64_t low, uint64_t high) {
    return {setting, nullptr, QuarnTarget::SETTING, QuarnValueKind::NUMBER, 10, low, high};
}

// Driver is not among them: the installer's driver description decides it.
constexpr QuarnAttributeSpec QUARN_ENTRY_ATTRIBUTES[] = {
    EntryText(QuarnDSNConfiguration::DSN, QUARN_ENTRY_DSN_CHARACTERS),
    EntryText(QuarnDSNConfiguration::DESCRIPTION, QUARN_ENTRY_FIELD_CHARACTERS),
    EntryText(QuarnDSNConfiguration::HOST, QUARN_ENTRY_HOST_CHARACTERS),
    EntryNumber(QuarnDSNConfiguration::PORT, 1, 65535),
    EntryText(QuarnDSNConfiguration::SCHEMA, QUARN_ENTRY_FIELD_CHARACTERS),
    EntryNumber(QuarnDSNConfiguration::DEFAULT_STRING_COLUMN_LENGTH, 1, QUARN_ENTRY_INT32_MAX),
    EntryNumber(QuarnDSNConfiguration::BINARY_COLUMN_LENGTH, 0, QUARN_ENTRY_UINT32_MAX),
    EntryNumber(QuarnDSNConfiguration::DECIMAL_COLUMN_SCALE, 0, 38),
    EntryFlag(QuarnDSNConfiguration::FAST_SQL_PREPARE),
    EntryNumber(QuarnDSNConfiguration::ROWS_FETCHED_PER_BLOCK, 1, QUARN_ENTRY_UINT32_MAX),
    EntryFlag(QuarnDSNConfiguration::USE_NATIVE_QUERY),
    EntryFlag(QuarnDSNConfiguration::USE_ONLY_SSPI),
    EntryFlag(QuarnDSNConfiguration::SHOW_SYSTEM_TABLE),
    EntryFlag(QuarnDSNConfiguration::USE_UNICODE_SQL_CHARACTER_TYPES),
    EntryFlag(QuarnDSNConfiguration::FIX_UNQUOTED_DEFAULT_SCHEMA_NAME_IN_QUERY),
    EntryNumber(QuarnDSNConfiguration::SPARK_SERVER_TYPE, 1, 3),
    EntryText(QuarnDSNConfiguration::UID, QUARN_ENTRY_FIELD_CHARACTERS),
    EntryText(QuarnDSNConfiguration::DELEGATION_UID, QUARN_ENTRY_FIELD_CHARACTERS),
    {QuarnDSNConfiguration::PASSWORD, "PWD", QuarnTarget::PASSWORD, QuarnValueKind::TEXT,
     QUARN_ENTRY_FIELD_CHARACTERS, 0, 0},
    EntryNumber(QuarnDSNConfiguration::AUTH_MECH, 0, 10),
    EntryText(QuarnDSNConfiguration::KRB_HOST_FQDN, QUARN_ENTRY_FIELD_CHARACTERS),
    EntryText(QuarnDSNConfiguration::KRB_REALM, QUARN_ENTRY_FIELD_CHARACTERS),
    EntryText(QuarnDSNConfiguration::KRB_SERVICE_NAME, QUARN_ENTRY_FIELD_CHARACTERS),
    EntryNumber(QuarnDSNConfiguration::SOCKET_TIMEOUT, 0, QUARN_ENTRY_UINT32_MAX),
    EntryFlag(QuarnDSNConfiguration::CA_ISSUED_CERT_NAMES_MISMATCH),
    EntryText(QuarnDSNConfiguration::TRUSTED_CERTS, QUARN_ENTRY_ANY_LENGTH),
    EntryNumber(QuarnDSNConfiguration::ASYNC_EXEC_POLL_INTERVAL, 0, QUARN_ENTRY_INT32_MAX),
    EntryFlag(QuarnDSNConfiguration::ENABLE_TEMP_TABLE),
    EntryText(QuarnDSNConfiguration::WEB_HDFS_HOST, QUARN_ENTRY_ANY_LENGTH),
    EntryNumber(QuarnDSNConfiguration::WEB_HDFS_PORT, 1, 65535),
    EntryText(QuarnDSNConfiguration::HDFS_USER, QUARN_ENTRY_ANY_LENGTH),
    EntryText(QuarnDSNConfiguration::HDFS_TEMP_TABLE_DIR, QUARN_ENTRY_ANY_LENGTH),
    EntryNumber(QuarnDSNConfiguration::TEMP_TABLE_TTL, 0, QUARN_ENTRY_INT32_MAX),
    EntryFlag(QuarnDSNConfiguration::DRIVER_CONFIG_TAKE_PRECEDENCE),
    EntryFlag(QuarnDSNConfiguration::ENABLE_ASYNC_EXEC),
    EntryFlag(QuarnDSNConfiguration::GET_TABLES_WITH_QUERY),
    EntryText(QuarnDSNConfiguration::ZK_NAMESPACE, QUARN_ENTRY_FIELD_CHARACTERS),
    EntryNumber(QuarnDSNConfiguration::THRIFT_TRANSPORT, 0, 2),
    EntryFlag(QuarnDSNConfiguration::SSL),
    EntryFlag(QuarnDSNConfiguration::ALLOW_SELF_SIGNED_SERVER_CERT),
    EntryFlag(QuarnDSNConfiguration::TWO_WAY_SSL),
    EntryText(QuarnDSNConfiguration::CLIENT_CERT, QUARN_ENTRY_ANY_LENGTH),
    EntryText(QuarnDSNConfiguration::CLIENT_PRIVATE_KEY, QUARN_ENTRY_ANY_LENGTH),
    {QuarnDSNConfiguration::CLIENT_PRIVATE_KEY_PASSWORD, "ClientPrivateKeyPassword",
     QuarnTarget::CLIENT_KEY_PASSWORD, QuarnValueKind::TEXT, QUARN_ENTRY_FIELD_CHARACTERS, 0, 0},
    EntryNumber(QuarnDSNConfiguration::SERVICE_DISCOVERY_MODE, 0, 1),
    EntryFlag(QuarnDSNConfiguration::LCASE_SSP_KEY_NAME),
    EntryFlag(QuarnDSNConfiguration::APPLY_SSP_WITH_QUERIES),
    EntryText(QuarnDSNConfiguration::HTTP_PATH, QUARN_ENTRY_FIELD_CHARACTERS),
};

// One pair of the list; spec null for a property-set entry ("SSP_" or "http.header." + name).
struct QuarnAttribute {
    std::string key;
    std::string value;
    const QuarnAttributeSpec* spec;
};

Support::orvex_wstring QuarnEntryWide(std::string_view text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

std::string QuarnEntryUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

[[noreturn]] void RefuseEntryAttributes(const std::string& detail) {
    throw QuarnSetupException(QuarnSetupException::INVALID_KEYWORD_VALUE, QuarnEntryWide(detail));
}

bool IsEntryBlank(char c) {
    return c == ' ' || c == '\t';
}

char EntryLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

bool EntryEqualsIgnoringCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return EntryLowerAscii(a) == EntryLowerAscii(b); });
}

// The number of UTF-16 units the text takes, which is what the dialog's limits count; -1 when the text
// is not UTF-8.
int64_t EntryUtf16Length(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status) ? length : -1;
}

const char* EntrySpecKey(const QuarnAttributeSpec& spec) {
    return spec.key != nullptr ? spec.key
                               : QuarnDSNConfiguration::GetSettingKey(static_cast<Setting>(spec.setting));
}

const QuarnAttributeSpec* FindEntrySpec(std::string_view key) {
    for (const QuarnAttributeSpec& spec : QUARN_ENTRY_ATTRIBUTES) {
        if (EntryEqualsIgnoringCase(key, EntrySpecKey(spec))) {
            return &spec;
        }
    }
    return nullptr;
}

bool IsEntryProperty(std::string_view key) {
    for (std::string_view prefix :
         {std::string_view(QUARN_ENTRY_SSP_PREFIX), std::string_view(QUARN_ENTRY_HTTP_HEADER_PREFIX)}) {
        if (key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

// Splits the list into its pairs; a pair without "=" is skipped when not strict, else refused.
std::vector<std::pair<std::string, std::string>> SplitEntryPairs(const std::string& list, bool strict) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    for (size_t number = 1; start < list.size(); ++number) {
        const size_t end = list.find('\0', start);
        const std::string_view pair(list.data() + start, end - start);
        start = end + 1;
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            if (strict) {
                // The pair itself may be a mistyped secret: only its place is told.
                RefuseEntryAttributes("pair " + std::to_string(number) + " has no \"=\"");
            }
            continue;
        }
        pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return pairs;
}

std::optional<std::string> FindEntryDsn(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [key, value] : pairs) {
        if (EntryEqualsIgnoringCase(key, "DSN")) {
            return value;
        }
    }
    return std::nullopt;
}

void CheckEntryValue(const QuarnAttribute& attribute, const std::string& dsn) {
    const std::string& key = attribute.key;
    const std::string& value = attribute.value;
    const QuarnAttributeSpec* spec = attribute.spec;
    if (spec != nullptr && spec->kind == QuarnValueKind::FLAG && value != "0" && value != "1") {
        RefuseEntryAttributes(key + " must be 0 or 1");
    }
    if (spec != nullptr && spec->kind == QuarnValueKind::NUMBER) {
        uint64_t number = 0;
        bool valid = !value.empty() && value.size() <= spec->characters;
        for (char c : value) {
            valid = valid && c >= '0' && c <= '9';
            number = number * 10 + static_cast<uint64_t>(c - '0');
        }
        if (!valid || number < spec->low || number > spec->high) {
            RefuseEntryAttributes(key + " must be a number from " + std::to_string(spec->low) + " to " +
                                  std::to_string(spec->high));
        }
    }
    const bool name = spec != nullptr && spec->setting == QuarnDSNConfiguration::DSN;
    const size_t characters = spec != nullptr ? spec->characters : QUARN_ENTRY_ANY_LENGTH;
    // The Driver Manager bounds a name in bytes; the dialog's other limits count UTF-16 units.
    if (name && value.size() > characters) {
        RefuseEntryAttributes(key + " is longer than " + std::to_string(characters) + " bytes");
    }
    if (!name && characters != QUARN_ENTRY_ANY_LENGTH &&
        EntryUtf16Length(value) > static_cast<int64_t>(characters)) {
        RefuseEntryAttributes(key + " is longer than " + std::to_string(characters) + " characters");
    }
    if (name && value.find_first_of(QUARN_ENTRY_DSN_FORBIDDEN) != std::string::npos) {
        RefuseEntryAttributes("DSN holds one of " + std::string(QUARN_ENTRY_DSN_FORBIDDEN));
    }
    // The Driver Manager would keep the section trimmed, and every later write would miss it.
    if (name && !value.empty() && (IsEntryBlank(value.front()) || IsEntryBlank(value.back()))) {
        RefuseEntryAttributes("DSN begins or ends with a blank");
    }
    // The passwords are stored enciphered, under another key; the save checks that line.
    const bool stored = spec == nullptr || (spec->target != QuarnTarget::PASSWORD &&
                                            spec->target != QuarnTarget::CLIENT_KEY_PASSWORD);
    if (stored && !Installer::IsStorableEntry(dsn, spec != nullptr ? EntrySpecKey(*spec) : key, value)) {
        RefuseEntryAttributes(key + " does not fit on one odbc.ini line");
    }
}

// The pairs of a list given without a window, each checked by its kind; nothing is written before.
std::vector<QuarnAttribute> ParseEntryAttributeList(const std::string& list, std::string& dsn) {
    std::vector<QuarnAttribute> attributes;
    std::vector<const QuarnAttributeSpec*> seen;
    std::vector<std::string> seenEntries;
    for (auto& [key, value] : SplitEntryPairs(list, true)) {
        if (EntryUtf16Length(key) < 0) {
            RefuseEntryAttributes("a key is not valid UTF-8");
        }
        if (EntryUtf16Length(value) < 0) {
            RefuseEntryAttributes("the value of " + key + " is not valid UTF-8");
        }
        if (key.find_first_of("\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos) {
            RefuseEntryAttributes(key + " holds a line break");
        }
        const QuarnAttributeSpec* spec = FindEntrySpec(key);
        if (spec == nullptr && !IsEntryProperty(key)) {
            RefuseEntryAttributes("unknown key " + key);
        }
        const bool repeated =
            spec != nullptr ? std::find(seen.begin(), seen.end(), spec) != seen.end()
                            : std::find(seenEntries.begin(), seenEntries.end(), key) != seenEntries.end();
        if (repeated) {
            RefuseEntryAttributes(key + " is given twice");
        }
        if (spec != nullptr) {
            seen.push_back(spec);
        } else {
            seenEntries.push_back(key);
        }
        if (spec != nullptr && spec->setting == QuarnDSNConfiguration::DSN) {
            dsn = value;
        }
        attributes.push_back({std::move(key), std::move(value), spec});
    }
    if (std::find(seen.begin(), seen.end(), &QUARN_ENTRY_ATTRIBUTES[0]) == seen.end()) {
        RefuseEntryAttributes("no DSN");
    }
    // The name first: the other values' lines are checked in its section.
    std::stable_partition(attributes.begin(), attributes.end(), [](const QuarnAttribute& attribute) {
        return attribute.spec == &QUARN_ENTRY_ATTRIBUTES[0];
    });
    for (const QuarnAttribute& attribute : attributes) {
        CheckEntryValue(attribute, dsn);
    }
    return attributes;
}

// What a person would do with the values: they go into the configuration the dialog opens on.
// Answers whether a password is to be saved.
bool ApplyEntryAttributes(const std::vector<QuarnAttribute>& attributes,
                          QuarnDSNConfiguration& configuration) {
    bool savePassword = false;
    for (const QuarnAttribute& attribute : attributes) {
        const Support::orvex_wstring value = QuarnEntryWide(attribute.value);
        if (attribute.spec == nullptr) {
            const bool serverSide =
                attribute.key.compare(0, std::strlen(QUARN_ENTRY_SSP_PREFIX), QUARN_ENTRY_SSP_PREFIX) == 0;
            SparkODBC::QuarnPrefixedSettingList& set =
                serverSide ? static_cast<SparkODBC::QuarnPrefixedSettingList&>(
                                 configuration.GetServerSidePropertySet())
                           : configuration.GetHttpPropertySet();
            set.GetEntries()[QuarnEntryWide(std::string_view(attribute.key).substr(set.GetPrefix().size()))] =
                value;
            continue;
        }
        switch (attribute.spec->target) {
        case QuarnTarget::SETTING:
            if (attribute.spec->setting != QuarnDSNConfiguration::DSN) {
                // Given, it is the data source's own even where it equals the driver-wide value.
                configuration.SetGivenSetting(static_cast<Setting>(attribute.spec->setting), value);
            }
            break;
        case QuarnTarget::PASSWORD:
            configuration.SetPassword(value);
            savePassword = true;
            break;
        case QuarnTarget::CLIENT_KEY_PASSWORD:
            configuration.SetClientPrivateKeyPassword(value);
            configuration.SetSaveClientKeyPassword(true);
            break;
        }
    }
    return savePassword;
}

// The user of a request without a window: opens the dialog, ticks the save-password box when the list
// gave a password, and presses OK. A message box, or an OK it cannot press, leaves the dialog open: the
// host then closes it and keeps why.
class QuarnUnattendedHost : public Platform::DialogHost {
public:
    explicit QuarnUnattendedHost(bool savePassword) : m_savePassword(savePassword) {}

    intptr_t RunModal(const Platform::DialogTemplate& dialogTemplate, Platform::WindowHandle parent,
                      const Platform::DialogHandler& handler) override {
        Platform::DialogWindow window(dialogTemplate, parent, handler);
        InitializeDialog(window);
        if (!window.IsEnded() && m_savePassword && !window.IsItemChecked(QuarnMainDialogIds::SAVE_PASSWORD)) {
            window.UserClick(QuarnMainDialogIds::SAVE_PASSWORD);
        }
        if (!window.IsEnded()) {
            m_okDisabled = !window.UserClick(Platform::IDOK);
        }
        if (!window.IsEnded()) {
            window.EndDialog(0);
        }
        return window.GetResult();
    }

    int MessageBox(Platform::WindowHandle, const std::u16string& text, const std::u16string&,
                   uint32_t style) override {
        if (m_message.empty()) {
            m_message = text;
        }
        switch (style & Platform::MB_TYPEMASK) {
        case Platform::MB_YESNO:
            return Platform::IDNO;
        case Platform::MB_OKCANCEL:
        case Platform::MB_RETRYCANCEL:
            return Platform::IDCANCEL;
        default:
            return Platform::IDOK;
        }
    }

    bool ChooseOpenFile(Platform::WindowHandle, const std::u16string&, std::u16string&) override {
        return false;
    }

    Platform::DialogRect GetDesktopRect() override { return Platform::DialogRect{0, 0, 1024, 768}; }

    // Why the dialog was not confirmed: the first message it showed, else the fields that kept OK
    // disabled.
    std::string GetRefusal(const QuarnConfigurationDialog& dialog) const {
        if (!m_message.empty()) {
            return QuarnEntryUtf8(Support::orvex_wstring(m_message));
        }
        std::string fields;
        for (const std::string& field : dialog.GetMissingFields()) {
            fields += (fields.empty() ? "" : ", ") + field;
        }
        return m_okDisabled && !fields.empty() ? "required and empty: " + fields
                                               : "the dialog was not confirmed";
    }

private:
    bool m_savePassword;
    bool m_okDisabled = false;
    std::u16string m_message;
};

QuarnRequest EntryRequestOf(uint16_t request) {
    switch (request) {
    case ODBC_ADD_DSN:
    case ODBC_ADD_SYS_DSN:
        return QuarnRequest::ADD;
    case ODBC_CONFIG_DSN:
    case ODBC_CONFIG_SYS_DSN:
        return QuarnRequest::CONFIGURE;
    case ODBC_REMOVE_DSN:
    case ODBC_REMOVE_SYS_DSN:
        return QuarnRequest::REMOVE;
    default:
        throw QuarnSetupException(QuarnSetupException::INVALID_REQUEST_TYPE);
    }
}

// Add must not take over a data source that exists (perhaps another driver's), and configure must not
// make a new one out of a mistyped name.
void CheckEntryExistence(QuarnRequest request, const std::string& dsn) {
    const bool exists = Installer::HasSection(dsn, "odbc.ini");
    if (request == QuarnRequest::ADD && exists) {
        throw QuarnSetupException(QuarnSetupException::REQUEST_FAILED,
                                  QuarnEntryWide("the data source " + dsn + " exists already"));
    }
    if (request == QuarnRequest::CONFIGURE && !exists) {
        throw QuarnSetupException(QuarnSetupException::REQUEST_FAILED,
                                  QuarnEntryWide("there is no data source " + dsn));
    }
}

bool RemoveEntryDataSource(QuarnDSNConfiguration& configuration, const std::optional<std::string>& dsn) {
    configuration.LoadDsnName(QuarnEntryWide(dsn ? "DSN=" + *dsn : std::string()));
    // The installer's answer stands as it is, with no error of ours beside it.
    return Installer::RemoveDsnFromIni(QuarnEntryUtf8(configuration.GetDsn()));
}

bool RunEntryWithoutWindow(QuarnRequest request, const std::string& list,
                           QuarnDSNConfiguration& configuration) {
    std::string dsn;
    const std::vector<QuarnAttribute> attributes = ParseEntryAttributeList(list, dsn);
    if (request == QuarnRequest::REMOVE) {
        return RemoveEntryDataSource(configuration, dsn);
    }
    CheckEntryExistence(request, dsn);
    if (request == QuarnRequest::ADD) {
        configuration.SetNewDsnDefaults();
        configuration.SetDsn(QuarnEntryWide(dsn));
    } else {
        configuration.Load(QuarnEntryWide("DSN=" + dsn));
    }
    QuarnUnattendedHost host(ApplyEntryAttributes(attributes, configuration));
    QuarnConfigurationDialog dialog(configuration, Support::orvex_wstring(QUARN_ENTRY_SETUP_TITLE));
    dialog.SetDsnNameEditable(request == QuarnRequest::ADD);
    dialog.SetNewDsnOnly(request == QuarnRequest::ADD);
    dialog.SetHost(host);
    if (dialog.Show(nullptr) != 1) {
        RefuseEntryAttributes(host.GetRefusal(dialog));
    }
    configuration.Save();
    return true;
}

bool RunEntryWithWindow(void* parent, QuarnRequest request, const std::string& list,
                        QuarnDSNConfiguration& configuration) {
    // The name may stand anywhere in the list; nothing else of it is used.
    const std::optional<std::string> dsn = FindEntryDsn(SplitEntryPairs(list, false));
    if (request == QuarnRequest::REMOVE) {
        return RemoveEntryDataSource(configuration, dsn);
    }
    if (request == QuarnRequest::ADD) {
        configuration.SetNewDsnDefaults();
    } else {
        if (dsn) {
            CheckEntryExistence(request, *dsn);
        }
        configuration.Load(QuarnEntryWide(dsn ? "DSN=" + *dsn : std::string()));
    }
    QuarnDialogMode mode;
    mode.title = Support::orvex_wstring(QUARN_ENTRY_SETUP_TITLE);
    mode.dsnNameEditable = request == QuarnRequest::ADD;
    mode.newDsnOnly = request == QuarnRequest::ADD;
    Installer::ConfigMode configMode = Installer::BOTH_DSN;
    Installer::GetConfigMode(configMode);
    mode.installerConfigMode = configMode;
    const intptr_t result = QuarnSetupDialogProcess::ShowConfigurationDialog(configuration, mode, parent);
    if (result < 0) {
        // Reporting success here would tell the caller a data source was set up when nothing was.
        throw QuarnSetupException(
            QuarnSetupException::REQUEST_FAILED,
            Support::orvex_wstring(
                u"the setup dialog could not be shown (no display, or no SetupDialog64 beside the "
                u"driver library); call again without a window to set the data source from "
                u"its attribute list"));
    }
    if (result == 1) {
        configuration.Save();
    }
    // Cancel is the user's choice, not a failure.
    return true;
}

void PostEntryError(uint32_t code, const Support::orvex_wstring& message) {
    Installer::PostError(code, QuarnEntryUtf8(message));
}

}  // namespace

bool QuarnConfigDSN(void* parent, uint16_t request, const QuarnConfigDSNTexts& readTexts) {
    try {
        SparkODBC::QuarnUtils::InitializeSettingReader();
        DSI::DSIFileLogger log(
            Support::orvex_wstring(DriverSupport::DSProductHelper::GetLogFilePrefix() + "_DSNSetup.log"));
        log.LogFunctionEntrance(QUARN_ENTRY_NAMESPACE, QUARN_ENTRY_CLASS, "ConfigDSNImpl");
        const QuarnRequest action = EntryRequestOf(request);
        std::string driverDescription;
        std::string list;
        readTexts(driverDescription, list);
        QuarnDSNConfiguration configuration(QuarnEntryWide(driverDescription), log);
        return parent == nullptr ? RunEntryWithoutWindow(action, list, configuration)
                                 : RunEntryWithWindow(parent, action, list, configuration);
    } catch (const QuarnSetupException& error) {
        PostEntryError(static_cast<uint32_t>(error.GetInstallerErrorCode()), error.GetMessage());
    } catch (const Support::ErrorException& error) {
        PostEntryError(ODBC_ERROR_REQUEST_FAILED, DriverSupport::DSErrorText::Describe(error));
    } catch (...) {
        const QuarnSetupException failed(QuarnSetupException::REQUEST_FAILED);
        PostEntryError(static_cast<uint32_t>(failed.GetInstallerErrorCode()), failed.GetMessage());
    }
    return false;
}

void QuarnReadNarrowTexts(const char* driverDescription, const char* attributes, std::string& driverOut,
                          std::string& attributesOut) {
    if (driverDescription != nullptr) {
        driverOut.assign(driverDescription, strnlen(driverDescription, QUARN_ATTRIBUTE_LIST_LIMIT));
    }
    if (EntryUtf16Length(driverOut) < 0) {
        RefuseEntryAttributes("the driver description is not valid UTF-8");
    }
    attributesOut.clear();
    if (attributes == nullptr) {
        return;
    }
    // Read pair by pair, never past the empty pair that ends the list.
    size_t start = 0;
    for (;;) {
        const size_t length = strnlen(attributes + start, QUARN_ATTRIBUTE_LIST_LIMIT - start);
        if (start + length >= QUARN_ATTRIBUTE_LIST_LIMIT) {
            RefuseEntryAttributes("the attribute list does not end within 64 KiB");
        }
        if (length == 0) {
            return;
        }
        attributesOut.append(attributes + start, length + 1);
        start += length + 1;
    }
}

void QuarnReadWideTexts(const char16_t* driverDescription, const char16_t* attributes, std::string& driverOut,
                        std::string& attributesOut) {
    constexpr size_t limit = QUARN_ATTRIBUTE_LIST_LIMIT / sizeof(char16_t);
    const auto narrow = [](const char16_t* text, size_t length, std::string& out) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t bytes = 0;
        u_strToUTF8(nullptr, 0, &bytes, reinterpret_cast<const UChar*>(text), static_cast<int32_t>(length),
                    &status);
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
            RefuseEntryAttributes("a text is not valid UTF-16");
        }
        const size_t start = out.size();
        out.resize(start + static_cast<size_t>(bytes) + 1);
        status = U_ZERO_ERROR;
        u_strToUTF8(out.data() + start, bytes + 1, nullptr, reinterpret_cast<const UChar*>(text),
                    static_cast<int32_t>(length), &status);
        out.resize(start + static_cast<size_t>(bytes));
    };
    const auto unitsBefore = [](const char16_t* text, size_t most) {
        size_t length = 0;
        while (length < most && text[length] != u'\0') {
            ++length;
        }
        return length;
    };
    driverOut.clear();
    attributesOut.clear();
    if (driverDescription != nullptr) {
        narrow(driverDescription, unitsBefore(driverDescription, limit), driverOut);
    }
    if (attributes == nullptr) {
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t length = unitsBefore(attributes + start, limit - start);
        if (start + length >= limit) {
            RefuseEntryAttributes("the attribute list does not end within 64 KiB");
        }
        if (length == 0) {
            return;
        }
        narrow(attributes + start, length, attributesOut);
        attributesOut.push_back('\0');
        start += length + 1;
    }
}

}  // namespace Orvex::Quarn

// The installer's entry points. The narrow form takes UTF-8, the system's encoding; the wide form
// UTF-16 (unixODBC narrows every unit of it to a byte before calling the narrow form, so only callers
// that come here directly reach it).
BOOL INSTAPI ConfigDSN(HWND hwndParent, WORD fRequest, LPCSTR lpszDriver, LPCSTR lpszAttributes) {
    return Orvex::Quarn::QuarnConfigDSN(
               hwndParent, fRequest,
               [lpszDriver, lpszAttributes](std::string& driver, std::string& attributes) {
                   Orvex::Quarn::QuarnReadNarrowTexts(lpszDriver, lpszAttributes, driver, attributes);
               })
               ? 1
               : 0;
}

BOOL INSTAPI ConfigDSNW(HWND hwndParent, WORD fRequest, LPCWSTR lpszDriver, LPCWSTR lpszAttributes) {
    static_assert(sizeof(*lpszDriver) == sizeof(char16_t));
    return Orvex::Quarn::QuarnConfigDSN(
               hwndParent, fRequest,
               [lpszDriver, lpszAttributes](std::string& driver, std::string& attributes) {
                   Orvex::Quarn::QuarnReadWideTexts(reinterpret_cast<const char16_t*>(lpszDriver),
                                                    reinterpret_cast<const char16_t*>(lpszAttributes), driver,
                                                    attributes);
               })
               ? 1
               : 0;
}
