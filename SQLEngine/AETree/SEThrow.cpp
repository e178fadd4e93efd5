#include "SQLEngine/AETree/SEThrow.h"

#include <vector>

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/AETree/SEInvalidParseTreeException.h"
#include "SQLEngine/AETree/SELogicErrorException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::NumberConverter;
using Support::orvex_wstring;

void ThrowSEInvalidOperation(const char* operation, const char* sourceUnit, int32_t line) {
    std::vector<orvex_wstring> params{orvex_wstring(operation), orvex_wstring(sourceUnit),
                                      NumberConverter::ConvertInt32ToWString(line)};
    throw SEInvalidOperationException(orvex_wstring(u"InvalidOperation"), params);
}

void ThrowSEInvalidArgument(const char* sourceUnit, int32_t line) {
    std::vector<orvex_wstring> params{orvex_wstring(sourceUnit),
                                      NumberConverter::ConvertInt32ToWString(line)};
    throw SEInvalidArgumentException(orvex_wstring(u"InvalidArgument"), params);
}

namespace {

std::vector<orvex_wstring> SourceParams(const char* sourceUnit, int32_t line) {
    return {orvex_wstring(sourceUnit), NumberConverter::ConvertInt32ToWString(line)};
}

}  // namespace

void ThrowAEInvalidAet(const char* sourceUnit, int32_t line) {
    throw AEInvalidAetException(orvex_wstring(u"InvalidAET"), SourceParams(sourceUnit, line));
}

void ThrowSEInvalidParseTree(const char* sourceUnit, int32_t line) {
    throw SEInvalidParseTreeException(orvex_wstring(u"InvalidParseTree"), SourceParams(sourceUnit, line));
}

void ThrowSELogicError(const char* sourceUnit, int32_t line) {
    throw SELogicErrorException(orvex_wstring(u"LogicError"), SourceParams(sourceUnit, line));
}

}  // namespace Orvex::SQLEngine
