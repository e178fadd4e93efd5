#include "ODBC/SQLStateTables.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::SQLState;

// Indexed by DiagState: entries 0 to 14 are warnings, the rest errors.
constexpr char kDiagStateSQLStates[][6] = {
    "01000", "01001", "01002", "01003", "01004", "01006", "01007", "01S00", "01S01", "01S02",  // 0
    "01S05", "01S06", "01S07", "01S08", "01S09", "07001", "07002", "07005", "07006", "07009",  // 10
    "07S01", "08001", "08002", "08003", "08004", "08007", "08S01", "21000", "21S01", "21S02",  // 20
    "22001", "22002", "22003", "22007", "22008", "22012", "22015", "22018", "22019", "22025",  // 30
    "22026", "23000", "24000", "25000", "25S01", "25S02", "25S03", "28000", "34000", "3C000",  // 40
    "3D000", "3F000", "40001", "40002", "40003", "42000", "42S01", "42S02", "42S11", "42S12",  // 50
    "42S21", "42S22", "44000", "HY000", "HY001", "HY003", "HY004", "HY007", "HY008", "HY009",  // 60
    "HY010", "HY011", "HY012", "HY013", "HY014", "HY015", "HY016", "HY017", "HY018", "HY019",  // 70
    "HY020", "HY021", "HY024", "HY090", "HY091", "HY092", "HY095", "HY096", "HY097", "HY098",  // 80
    "HY099", "HY100", "HY101", "HY103", "HY104", "HY105", "HY106", "HY107", "HY109", "HY110",  // 90
    "HY111", "HYC00", "HYT00", "HYT01", "IM007", "IM008", "IM009",                             // 100
};
static_assert(sizeof(kDiagStateSQLStates) / sizeof(kDiagStateSQLStates[0]) == kLastDiagState + 1);

struct ODBC2Mapping {
    char odbc3[6];
    char odbc2[6];
};

// Sorted by the ODBC 3.x SQLSTATE (byte order) for the binary search below.
constexpr ODBC2Mapping kODBC2Map[] = {
    {"01000", "01000"}, {"01001", "01000"}, {"01002", "01002"}, {"01003", "01000"}, {"01004", "01004"},
    {"01006", "01006"}, {"01007", "01000"}, {"01S00", "01S00"}, {"01S01", "01S01"}, {"01S02", "01S02"},
    {"01S03", "01S03"}, {"01S04", "01S04"}, {"01S05", "01S05"}, {"01S06", "01000"}, {"01S07", "01000"},
    {"01S08", "01000"}, {"01S09", "01000"}, {"07001", "07001"}, {"07002", "S1000"}, {"07005", "24000"},
    {"07006", "07006"}, {"07009", "S1002"}, {"07S01", "S1000"}, {"08001", "08001"}, {"08002", "08002"},
    {"08003", "08003"}, {"08004", "08004"}, {"08007", "08007"}, {"08S01", "08S01"}, {"21000", "21000"},
    {"21S01", "21S01"}, {"21S02", "21S02"}, {"22001", "22001"}, {"22002", "S1000"}, {"22003", "22003"},
    {"22005", "22005"}, {"22007", "S1000"}, {"22008", "22008"}, {"22012", "22012"}, {"22015", "S1000"},
    {"22018", "S1000"}, {"22019", "S1000"}, {"22025", "S1000"}, {"22026", "22026"}, {"23000", "23000"},
    {"24000", "24000"}, {"25000", "25000"}, {"25S01", "S1000"}, {"25S02", "S1000"}, {"25S03", "S1000"},
    {"28000", "28000"}, {"34000", "34000"}, {"37000", "37000"}, {"3C000", "3C000"}, {"3D000", "S1000"},
    {"3F000", "S1000"}, {"40001", "40001"}, {"40003", "S1000"}, {"42000", "42000"}, {"42S01", "S0001"},
    {"42S02", "S0002"}, {"42S11", "S0011"}, {"42S12", "S0012"}, {"42S21", "S0021"}, {"42S22", "S0022"},
    {"44000", "S1000"}, {"70100", "70100"}, {"HY000", "S1000"}, {"HY001", "S1001"}, {"HY003", "S1003"},
    {"HY004", "S1004"}, {"HY007", "S1000"}, {"HY008", "S1008"}, {"HY009", "S1009"}, {"HY010", "S1010"},
    {"HY011", "S1011"}, {"HY012", "S1012"}, {"HY013", "S1000"}, {"HY014", "S1000"}, {"HY015", "S1015"},
    {"HY016", "S1000"}, {"HY017", "S1000"}, {"HY018", "S1000"}, {"HY019", "S1000"}, {"HY020", "S1000"},
    {"HY021", "S1000"}, {"HY024", "S1000"}, {"HY090", "S1090"}, {"HY091", "S1091"}, {"HY092", "S1092"},
    {"HY093", "S1093"}, {"HY095", "S1095"}, {"HY096", "S1096"}, {"HY097", "S1097"}, {"HY098", "S1098"},
    {"HY099", "S1099"}, {"HY100", "S1100"}, {"HY101", "S1101"}, {"HY103", "S1103"}, {"HY104", "S1104"},
    {"HY105", "S1105"}, {"HY106", "S1106"}, {"HY107", "S1107"}, {"HY109", "S1109"}, {"HY110", "S1110"},
    {"HY111", "S1111"}, {"HYC00", "S1C00"}, {"HYT00", "S1000"}, {"HYT01", "S1000"}, {"IM007", "IM007"},
    {"IM008", "IM008"}, {"IM009", "IM009"}, {"S1002", "S1002"}, {"S1094", "S1094"}, {"S1108", "S1108"},
    {"S1T00", "S1T00"},
};
static_assert(sizeof(kODBC2Map) / sizeof(kODBC2Map[0]) == 116);

constexpr int CompareSQLStates(const char* left, const char* right) {
    for (int i = 0; i < 5; ++i) {
        if (left[i] != right[i]) {
            return static_cast<unsigned char>(left[i]) < static_cast<unsigned char>(right[i]) ? -1 : 1;
        }
    }
    return 0;
}

constexpr bool IsStrictlySorted() {
    for (size_t i = 1; i < sizeof(kODBC2Map) / sizeof(kODBC2Map[0]); ++i) {
        if (CompareSQLStates(kODBC2Map[i - 1].odbc3, kODBC2Map[i].odbc3) >= 0) {
            return false;
        }
    }
    return true;
}
static_assert(IsStrictlySorted(), "the ODBC 2.x map must stay sorted, each key once");

bool IsWarningClass(const char* text) {
    return text[0] == '0' && text[1] == '1';
}

}  // namespace

SQLState GetSQLStateForDiagState(DiagState diagState) {
    if (diagState < 0 || diagState > kLastDiagState) {
        return SQLState(kDiagStateSQLStates[Support::DIAG_GENERAL_ERROR]);
    }
    return SQLState(kDiagStateSQLStates[diagState]);
}

SQLState MapSQLStateToODBC2(const SQLState& sqlState) {
    const char* text = sqlState.GetText();
    const ODBC2Mapping* end = std::end(kODBC2Map);
    const ODBC2Mapping* found = std::lower_bound(
        std::begin(kODBC2Map), end, text,
        [](const ODBC2Mapping& entry, const char* key) { return CompareSQLStates(entry.odbc3, key) < 0; });
    if (found != end && std::strlen(text) == 5 && CompareSQLStates(found->odbc3, text) == 0) {
        return SQLState(found->odbc2);
    }
    return SQLState(IsWarningClass(text) ? "01000" : "S1000");
}

const char* GetClassOrigin(const SQLState& sqlState) {
    const char* text = sqlState.GetText();
    return (text[0] == 'I' && text[1] == 'M') ? "ODBC 3.0" : "ISO 9075";
}

const char* GetSubclassOrigin(DiagState) {
    return "ISO 9075";
}

}  // namespace Orvex::ODBC
