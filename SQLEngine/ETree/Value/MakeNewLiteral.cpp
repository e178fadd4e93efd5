#include "SQLEngine/ETree/Value/MakeNewLiteral.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DSI/DSIDataUtilities.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::SharedPtr;
using Support::SqlTypeMetadata;

namespace {

SharedPtr<ETLiteral> MakeBinary(const orvex_wstring& text) {
    const std::string hex = text.GetAsEncodedString(Support::ENC_UTF8);
    std::vector<uint8_t> bytes(hex.size() / 2);
    DSI::HexToBinary(hex.data(), hex.size(), bytes.data());
    return SharedPtr<ETLiteral>(new ETVariableLiteral(std::move(bytes)));
}

template <class Signed, class Unsigned>
SharedPtr<ETLiteral> MakeInteger(const orvex_wstring& text, const SqlTypeMetadata& metadata) {
    if (metadata.IsUnsigned()) {
        return SharedPtr<ETLiteral>(new ETFixedLiteral<Unsigned>(text));
    }
    return SharedPtr<ETLiteral>(new ETFixedLiteral<Signed>(text));
}

template <class T>
SharedPtr<ETLiteral> Make(const orvex_wstring& text, const SqlTypeMetadata& metadata) {
    return SharedPtr<ETLiteral>(new ETFixedLiteral<T>(text, static_cast<uint32_t>(metadata.GetLength()),
                                                      static_cast<uint32_t>(metadata.GetPrecision())));
}

}  // namespace

SharedPtr<ETLiteral> MakeNewLiteral(const orvex_wstring& text, const SqlTypeMetadata& metadata) {
    if (metadata.IsCharacter() || metadata.IsWideCharacter()) {
        return SharedPtr<ETLiteral>(new ETVariableLiteral(text));
    }
    switch (metadata.GetSqlType()) {
    case -2:
    case -3:
    case -4:
        return MakeBinary(text);
    case -7:
        return Make<uint8_t>(text, metadata);
    case 2:
    case 3:
        return Make<Support::TDWExactNumericType>(text, metadata);
    case 4:
        return MakeInteger<int32_t, uint32_t>(text, metadata);
    case 5:
        return MakeInteger<int16_t, uint16_t>(text, metadata);
    case -6:
        return MakeInteger<int8_t, uint8_t>(text, metadata);
    case -5:
        return MakeInteger<int64_t, uint64_t>(text, metadata);
    case 6:
    case 8:
        return Make<double>(text, metadata);
    case 7:
        return Make<float>(text, metadata);
    case 9:
    case 91:
        return Make<Support::TDWDate>(text, metadata);
    case 10:
    case 92:
        return Make<Support::TDWTime>(text, metadata);
    case 11:
    case 93:
        return Make<Support::TDWTimestamp>(text, metadata);
    case -11:
        return Make<Support::TDWGuid>(text, metadata);
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
        return Make<Support::TDWSingleFieldInterval>(text, metadata);
    case 106:
        return Make<Support::TDWSecondInterval>(text, metadata);
    case 107:
        return Make<Support::TDWYearMonthInterval>(text, metadata);
    case 108:
        return Make<Support::TDWDayHourInterval>(text, metadata);
    case 109:
        return Make<Support::TDWDayMinuteInterval>(text, metadata);
    case 110:
        return Make<Support::TDWDaySecondInterval>(text, metadata);
    case 111:
        return Make<Support::TDWHourMinuteInterval>(text, metadata);
    case 112:
        return Make<Support::TDWHourSecondInterval>(text, metadata);
    case 113:
        return Make<Support::TDWMinuteSecondInterval>(text, metadata);
    default:
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidSqlDataType),
                                  {Support::NumberConverter::ConvertInt32ToWString(metadata.GetSqlType()),
                                   orvex_wstring(u"ETree\\Value\\MakeNewLiteral"),
                                   Support::NumberConverter::ConvertInt32ToWString(__LINE__)});
    }
}

}  // namespace Orvex::SQLEngine
