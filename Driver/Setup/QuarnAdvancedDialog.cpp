#include "Driver/Setup/QuarnAdvancedDialog.h"

#include <iterator>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnStoredNumber.h"
#include "Driver/Setup/QuarnTempTableConfigDialog.h"
#include "Driver/Setup/ServerSidePropertiesDialog.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Quarn {

namespace {

using SparkODBC::QuarnUtils;
using Support::NumberConverter;

constexpr int ADVANCED_USE_NATIVE_QUERY = 1019;
constexpr int ADVANCED_FAST_SQL_PREPARE = 1020;
constexpr int ADVANCED_STRING_COLUMN_LENGTH = 1026;
constexpr int ADVANCED_ROWS_PER_BLOCK = 1033;
constexpr int ADVANCED_DECIMAL_SCALE = 1046;
constexpr int ADVANCED_POLL_INTERVAL = 1063;
constexpr int ADVANCED_TEMP_TABLES = 1069;
constexpr int ADVANCED_BINARY_COLUMN_LENGTH = 1070;
constexpr int ADVANCED_DRIVER_CONFIG_FIRST = 1074;
constexpr int ADVANCED_ASYNC_EXEC = 1075;
constexpr int ADVANCED_TABLES_WITH_QUERY = 1077;
constexpr int ADVANCED_SERVER_SIDE_PROPERTIES = 1078;
constexpr int ADVANCED_UNICODE_TYPES = 1079;
constexpr int ADVANCED_SYSTEM_TABLE = 1081;
constexpr int ADVANCED_SOCKET_TIMEOUT = 1122;
constexpr int ADVANCED_ONLY_SSPI = 1123;
constexpr int ADVANCED_DRIVER_WIDE_NOTE = 1124;
constexpr int ADVANCED_ROWS_PER_BLOCK_LABEL = 1025;
constexpr int ADVANCED_STRING_COLUMN_LENGTH_LABEL = 1028;
constexpr int ADVANCED_BINARY_COLUMN_LENGTH_LABEL = 1126;
constexpr int ADVANCED_DECIMAL_SCALE_LABEL = 1127;
constexpr int ADVANCED_POLL_INTERVAL_LABEL = 1128;
constexpr int ADVANCED_SOCKET_TIMEOUT_LABEL = 1129;

// All but the two display options, which a prompt for the required settings still offers.
constexpr int ADVANCED_LOCKED_WITHOUT_EDIT_ALL[] = {
    ADVANCED_STRING_COLUMN_LENGTH,   ADVANCED_BINARY_COLUMN_LENGTH,
    ADVANCED_DECIMAL_SCALE,          ADVANCED_ROWS_PER_BLOCK,
    ADVANCED_POLL_INTERVAL,          ADVANCED_SOCKET_TIMEOUT,
    ADVANCED_FAST_SQL_PREPARE,       ADVANCED_USE_NATIVE_QUERY,
    ADVANCED_DRIVER_CONFIG_FIRST,    ADVANCED_ASYNC_EXEC,
    ADVANCED_TABLES_WITH_QUERY,      ADVANCED_ONLY_SSPI,
    ADVANCED_SERVER_SIDE_PROPERTIES, ADVANCED_TEMP_TABLES};

constexpr uint32_t ADVANCED_DEFAULT_ROWS_PER_BLOCK = 10000;
constexpr uint64_t ADVANCED_DEFAULT_BINARY_COLUMN_LENGTH = 32767;
constexpr int16_t ADVANCED_DEFAULT_DECIMAL_SCALE = 10;
constexpr int32_t ADVANCED_DEFAULT_POLL_INTERVAL = 100;
constexpr uint32_t ADVANCED_DEFAULT_SOCKET_TIMEOUT = 30;
constexpr uint32_t ADVANCED_MAX_DECIMAL_SCALE = 38;
// A string column length from here on does not fit the column size it becomes.
constexpr uint32_t ADVANCED_STRING_COLUMN_LENGTH_LIMIT = 2147483648U;

// The check boxes and the settings they set; the last two mean nothing to a HiveServer1 server.
struct AdvancedFlag {
    int id;
    QuarnDSNConfiguration::Setting setting;
    bool hiveServer2Only;
};
constexpr AdvancedFlag ADVANCED_FLAGS[] = {
    {ADVANCED_FAST_SQL_PREPARE, QuarnDSNConfiguration::FAST_SQL_PREPARE, false},
    {ADVANCED_USE_NATIVE_QUERY, QuarnDSNConfiguration::USE_NATIVE_QUERY, false},
    {ADVANCED_ONLY_SSPI, QuarnDSNConfiguration::USE_ONLY_SSPI, false},
    {ADVANCED_UNICODE_TYPES, QuarnDSNConfiguration::USE_UNICODE_SQL_CHARACTER_TYPES, false},
    {ADVANCED_SYSTEM_TABLE, QuarnDSNConfiguration::SHOW_SYSTEM_TABLE, false},
    {ADVANCED_DRIVER_CONFIG_FIRST, QuarnDSNConfiguration::DRIVER_CONFIG_TAKE_PRECEDENCE, false},
    {ADVANCED_ASYNC_EXEC, QuarnDSNConfiguration::ENABLE_ASYNC_EXEC, true},
    {ADVANCED_TABLES_WITH_QUERY, QuarnDSNConfiguration::GET_TABLES_WITH_QUERY, true},
};
static_assert(sizeof(ADVANCED_FLAGS) / sizeof(ADVANCED_FLAGS[0]) == 8);

using Shown = QuarnSubDialog::ShownSetting;
constexpr Shown ADVANCED_SHOWN[] = {
    {ADVANCED_USE_NATIVE_QUERY, QuarnDSNConfiguration::USE_NATIVE_QUERY},
    {ADVANCED_FAST_SQL_PREPARE, QuarnDSNConfiguration::FAST_SQL_PREPARE},
    {ADVANCED_DRIVER_CONFIG_FIRST, QuarnDSNConfiguration::DRIVER_CONFIG_TAKE_PRECEDENCE},
    {ADVANCED_ASYNC_EXEC, QuarnDSNConfiguration::ENABLE_ASYNC_EXEC},
    {ADVANCED_TABLES_WITH_QUERY, QuarnDSNConfiguration::GET_TABLES_WITH_QUERY},
    {ADVANCED_UNICODE_TYPES, QuarnDSNConfiguration::USE_UNICODE_SQL_CHARACTER_TYPES},
    {ADVANCED_SYSTEM_TABLE, QuarnDSNConfiguration::SHOW_SYSTEM_TABLE},
    {ADVANCED_ONLY_SSPI, QuarnDSNConfiguration::USE_ONLY_SSPI},
    {ADVANCED_ROWS_PER_BLOCK_LABEL, QuarnDSNConfiguration::ROWS_FETCHED_PER_BLOCK},
    {ADVANCED_STRING_COLUMN_LENGTH_LABEL, QuarnDSNConfiguration::DEFAULT_STRING_COLUMN_LENGTH},
    {ADVANCED_BINARY_COLUMN_LENGTH_LABEL, QuarnDSNConfiguration::BINARY_COLUMN_LENGTH},
    {ADVANCED_DECIMAL_SCALE_LABEL, QuarnDSNConfiguration::DECIMAL_COLUMN_SCALE},
    {ADVANCED_POLL_INTERVAL_LABEL, QuarnDSNConfiguration::ASYNC_EXEC_POLL_INTERVAL},
    {ADVANCED_SOCKET_TIMEOUT_LABEL, QuarnDSNConfiguration::SOCKET_TIMEOUT},
};

uint32_t DefaultStringColumnLength() {
    return static_cast<uint32_t>(QuarnUtils::GetDefaultStringColumnLength());
}

}  // namespace

intptr_t QuarnAdvancedDialog::Show(Platform::WindowHandle parent) {
    return RunSubDialog(DriverSupport::DSDialogTemplates::ADVANCED_OPTIONS, parent);
}

void QuarnAdvancedDialog::Initialize() {
    LoadControls();
    if (!m_editAll) {
        for (int id : ADVANCED_LOCKED_WITHOUT_EDIT_ALL) {
            m_window->EnableItem(id, false);
        }
    } else if (GetMainServerType() == SparkODBC::SHARK_SERVER) {
        // HiveServer1 has no asynchronous execution and no table listing by query.
        m_window->CheckItem(ADVANCED_ASYNC_EXEC, false);
        m_window->EnableItem(ADVANCED_ASYNC_EXEC, false);
        m_window->EnableItem(ADVANCED_TABLES_WITH_QUERY, false);
        m_window->EnableItem(ADVANCED_POLL_INTERVAL, false);
    }
    if (!QuarnUtils::IsTempTableFeatureEnabled()) {
        m_window->ShowItem(ADVANCED_TEMP_TABLES, false);
    }
    MarkDriverWideSettings(ADVANCED_SHOWN, std::size(ADVANCED_SHOWN), ADVANCED_DRIVER_WIDE_NOTE);
}

void QuarnAdvancedDialog::LoadControls() {
    const QuarnDSNConfiguration& configuration = *m_configuration;
    uint32_t stringLength = ReadStoredNumber(&NumberConverter::ConvertWStringToUInt32,
                                             configuration.GetDefaultStringColumnLength(), 0U);
    if (stringLength == 0 || stringLength >= ADVANCED_STRING_COLUMN_LENGTH_LIMIT) {
        stringLength = DefaultStringColumnLength();
    }
    m_window->SetItemInt(ADVANCED_STRING_COLUMN_LENGTH, stringLength);
    const uint64_t binaryLength =
        configuration.GetBinaryColumnLength().GetLength() > 0
            ? ReadStoredNumber(&NumberConverter::ConvertWStringToUInt64,
                               configuration.GetBinaryColumnLength(), ADVANCED_DEFAULT_BINARY_COLUMN_LENGTH)
            : ADVANCED_DEFAULT_BINARY_COLUMN_LENGTH;
    // Written as text: a length beyond 32 bits is shown whole.
    m_window->SetItemText(ADVANCED_BINARY_COLUMN_LENGTH,
                          NumberConverter::ConvertUInt64ToWString(binaryLength).GetAsWString());
    m_window->SetItemInt(ADVANCED_DECIMAL_SCALE,
                         static_cast<uint32_t>(ReadStoredNumber(&NumberConverter::ConvertWStringToInt16,
                                                                configuration.GetDecimalColumnScale(),
                                                                ADVANCED_DEFAULT_DECIMAL_SCALE)));
    m_window->SetItemInt(ADVANCED_ROWS_PER_BLOCK, ReadStoredNumber(&NumberConverter::ConvertWStringToUInt32,
                                                                   configuration.GetRowsFetchedPerBlock(),
                                                                   ADVANCED_DEFAULT_ROWS_PER_BLOCK));
    m_window->SetItemInt(ADVANCED_POLL_INTERVAL,
                         static_cast<uint32_t>(ReadStoredNumber(&NumberConverter::ConvertWStringToInt32,
                                                                configuration.GetAsyncExecPollInterval(),
                                                                ADVANCED_DEFAULT_POLL_INTERVAL)));
    m_window->SetItemInt(ADVANCED_SOCKET_TIMEOUT,
                         ReadStoredNumber(&NumberConverter::ConvertWStringToUInt32,
                                          configuration.GetSocketTimeout(), ADVANCED_DEFAULT_SOCKET_TIMEOUT));

    CheckFromFlag(ADVANCED_FAST_SQL_PREPARE, configuration.GetFastSQLPrepare());
    CheckFromFlag(ADVANCED_USE_NATIVE_QUERY, configuration.GetUseNativeQuery());
    CheckFromFlag(ADVANCED_ONLY_SSPI, configuration.GetUseOnlySSPI());
    CheckFromFlag(ADVANCED_UNICODE_TYPES, configuration.GetUseUnicodeSqlCharacterTypes());
    CheckFromFlag(ADVANCED_SYSTEM_TABLE, configuration.GetShowSystemTable());
    CheckFromFlag(ADVANCED_DRIVER_CONFIG_FIRST, configuration.GetDriverConfigTakePrecedence());
    CheckFromFlag(ADVANCED_ASYNC_EXEC, configuration.GetEnableAsyncExec());
    m_window->CheckItem(ADVANCED_TABLES_WITH_QUERY, IsFlagSet(configuration.GetGetTablesWithQuery()) &&
                                                        GetMainServerType() != SparkODBC::SHARK_SERVER);
}

bool QuarnAdvancedDialog::OnCommand(int id, int) {
    switch (id) {
    case ADVANCED_SERVER_SIDE_PROPERTIES:
        ServerSidePropertiesDialog(*m_configuration, QuarnUtils::IsHS2ServerType(GetMainServerType()))
            .Show(m_window->GetHandle());
        return false;
    case ADVANCED_TEMP_TABLES: {
        QuarnTempTableConfigDialog tempTables(*m_configuration);
        tempTables.SetEditAll(m_editAll);
        tempTables.Show(m_window->GetHandle());
        return false;
    }
    default:
        return false;
    }
}

void QuarnAdvancedDialog::DoOkAction() {
    const auto number = [this](int id, uint32_t whenZero) {
        const uint32_t value = m_window->GetItemInt(id, nullptr);
        return NumberConverter::ConvertUInt32ToWString(value != 0 ? value : whenZero);
    };
    SetTextIfChanged(QuarnDSNConfiguration::ROWS_FETCHED_PER_BLOCK,
                     number(ADVANCED_ROWS_PER_BLOCK, ADVANCED_DEFAULT_ROWS_PER_BLOCK));
    SetTextIfChanged(QuarnDSNConfiguration::DEFAULT_STRING_COLUMN_LENGTH,
                     number(ADVANCED_STRING_COLUMN_LENGTH, DefaultStringColumnLength()));
    SetTextIfChanged(QuarnDSNConfiguration::BINARY_COLUMN_LENGTH,
                     NumberConverter::ConvertUInt32ToWString(
                         m_window->GetItemInt(ADVANCED_BINARY_COLUMN_LENGTH, nullptr)));
    const uint32_t scale = m_window->GetItemInt(ADVANCED_DECIMAL_SCALE, nullptr);
    SetTextIfChanged(QuarnDSNConfiguration::DECIMAL_COLUMN_SCALE,
                     NumberConverter::ConvertUInt32ToWString(
                         scale <= ADVANCED_MAX_DECIMAL_SCALE ? scale : ADVANCED_MAX_DECIMAL_SCALE));
    const bool hiveServer2 = QuarnUtils::IsHS2ServerType(GetMainServerType());
    for (const AdvancedFlag& flag : ADVANCED_FLAGS) {
        if (hiveServer2 || !flag.hiveServer2Only) {
            SetFlagIfChanged(flag.id, flag.setting);
        }
    }
    SetTextIfChanged(QuarnDSNConfiguration::ASYNC_EXEC_POLL_INTERVAL,
                     DriverSupport::GetTrimmedDlgItemText(*m_window, ADVANCED_POLL_INTERVAL));
    SetTextIfChanged(
        QuarnDSNConfiguration::SOCKET_TIMEOUT,
        NumberConverter::ConvertUInt32ToWString(m_window->GetItemInt(ADVANCED_SOCKET_TIMEOUT, nullptr)));
}

}  // namespace Orvex::Quarn
