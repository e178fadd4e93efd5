#include "DriverSupport/Resources/DSStringTable.h"

#include <algorithm>

#include "Platform/Installer.h"

namespace Orvex::DriverSupport {

namespace {

// String 141 names the installer's line limit.
static_assert(Platform::Installer::MAX_LINE_BYTES == 999);

// Sorted by id.
constexpr DSStringTableEntry DS_STRING_TABLE[] = {
    {103, u"Invalid window handle."},
    {104, u"Invalid keyword-value pairs."},
    {105, u"Invalid driver or translator name."},
    {106, u"Invalid type of request."},
    {107, u"Request failed."},
    {108, u"Driver- or translator-specific error."},
    {109, u"Data Source Name value cannot be empty."},
    {111, u"Data Source Name value cannot contain any of the following characters: []{}(),;?*=!@\\"},
    {112, u"Invalid Data Source Name"},
    {113, u"Data Source Name value cannot begin or end with a space, a tab, a line break or another blank."},
    {114, u"Data Source Name value cannot be longer than 32 bytes (a character outside ASCII takes 2 to 4)."},
    {126, u"Invalid Port Number"},
    {127, u"Port number is not valid! Setting it to default port."},
    {128, u"Host cannot be empty"},
    {130, u"Invalid Host"},
    {138, u" (32 bit)"},
    {139, u" (64 bit)"},
    {140, u"A data source of this name exists already. Choose another name."},
    {141,
     u"This value is too long to be stored (odbc.ini holds at most 999 bytes on a line, key and "
     u"value together), or holds a line break:"},
    {142, u"Invalid Value"},
    {9114, u"OK"},
    {9115, u"Cancel"},
    {9124, u"Logging Options"},
    {9125, u"Log Level:"},
    {9126, u"Log Path:"},
    {9127, u"Log Namespace:"},
};
static_assert(sizeof(DS_STRING_TABLE) / sizeof(DS_STRING_TABLE[0]) == 26);

}  // namespace

std::u16string_view DSStringTable::Find(int id) {
    return Find(DS_STRING_TABLE, sizeof(DS_STRING_TABLE) / sizeof(DS_STRING_TABLE[0]), id);
}

std::u16string_view DSStringTable::Find(const DSStringTableEntry* entries, size_t count, int id) {
    const DSStringTableEntry* end = entries + count;
    const DSStringTableEntry* found = std::lower_bound(
        entries, end, id, [](const DSStringTableEntry& entry, int wanted) { return entry.id < wanted; });
    return (found != end && found->id == id) ? std::u16string_view(found->text) : std::u16string_view();
}

}  // namespace Orvex::DriverSupport
