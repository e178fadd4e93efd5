// QuoteConnectionValue: a setting value made safe to write after "KEY=" in a connection string.
#pragma once

namespace Orvex::Support {
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

// The characters ! ( ) * , ; = ? @ [ ] { } that force a value into braces.
bool IsConnectionStringSpecialChar(char c);

// Every "}" doubled; the whole in braces when the value holds a special character or starts with white
// space, so that the parser reads back exactly the value given.
Support::orvex_wstring QuoteConnectionValue(const Support::orvex_wstring& value);

}  // namespace Orvex::ODBC
