#include "ODBC/GetInfoValueType.h"

#include <algorithm>
#include <iterator>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

namespace {

using Support::AttributeDataType;

struct InfoType {
    uint16_t infoType;
    AttributeDataType type;
};

constexpr AttributeDataType W = Support::ATTR_WSTRING;
constexpr AttributeDataType U16 = Support::ATTR_UINT16;
constexpr AttributeDataType I16 = Support::ATTR_INT16;
constexpr AttributeDataType I32 = Support::ATTR_INT32;
constexpr AttributeDataType UN = Support::ATTR_UINT_NATIVE;

// Every type that is not UInt32; sorted by number for the binary search.
constexpr InfoType kInfoTypes[] = {
    {0, U16},   {1, U16},   {2, W},       {3, UN},    {4, UN},    {5, UN},   {6, W},     {7, W},
    {8, I32},   {9, I16},   {10, W},      {11, W},    {12, I16},  {13, W},   {14, W},    {15, I16},
    {16, W},    {17, W},    {18, W},      {19, W},    {20, W},    {21, W},   {22, U16},  {23, U16},
    {24, U16},  {25, W},    {27, W},      {28, U16},  {29, W},    {30, U16}, {31, U16},  {32, U16},
    {33, U16},  {34, U16},  {35, U16},    {36, W},    {37, W},    {38, W},   {39, W},    {40, W},
    {41, W},    {42, W},    {43, I32},    {45, W},    {46, U16},  {47, W},   {73, W},    {74, U16},
    {75, U16},  {76, UN},   {77, W},      {78, I32},  {79, I32},  {80, I32}, {83, I32},  {84, U16},
    {85, U16},  {86, I32},  {87, W},      {88, U16},  {89, W},    {90, W},   {93, U16},  {94, W},
    {97, U16},  {98, U16},  {99, U16},    {100, U16}, {101, U16}, {103, W},  {106, U16}, {107, U16},
    {111, W},   {113, W},   {114, U16},   {116, U16}, {135, UN},  {171, W},  {10000, W}, {10002, W},
    {10003, W}, {10004, W}, {10005, U16},
};

constexpr bool IsSorted() {
    for (size_t i = 1; i < std::size(kInfoTypes); ++i) {
        if (kInfoTypes[i - 1].infoType >= kInfoTypes[i].infoType) {
            return false;
        }
    }
    return true;
}
static_assert(std::size(kInfoTypes) == 83 && IsSorted());

bool IsDefined(uint16_t infoType) {
    return infoType <= 173 || (infoType >= 10000 && infoType <= 10005) || infoType == 10001 ||
           infoType == 10021 || infoType == 10022;
}

}  // namespace

Support::AttributeDataType GetInfoValueType(uint16_t infoType) {
    if (!IsDefined(infoType)) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, 1,
                                      Support::orvex_wstring(u"InvalidGetInfoField"), -1, -1);
    }
    const auto found =
        std::lower_bound(std::begin(kInfoTypes), std::end(kInfoTypes), infoType,
                         [](const InfoType& entry, uint16_t key) { return entry.infoType < key; });
    if (found != std::end(kInfoTypes) && found->infoType == infoType) {
        return found->type;
    }
    return Support::ATTR_UINT32;
}

}  // namespace Orvex::ODBC
