#include "DSI/MetadataRestrictionGenerator.h"

#include "DSI/DSIException.h"
#include "DSI/IDMetadataFilter.h"
#include "DSI/MetadataColumnTag.h"
#include "DSI/OAMetadataFilter.h"
#include "DSI/PVMetadataFilter.h"
#include "DSI/SmallIntMetadataFilter.h"
#include "DSI/VLMetadataFilter.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

namespace {

template <class Filter>
void CheckFilter(const Filter* in_filter) {
    if (in_filter == nullptr) {
        throw DSIException("InvalidFilterInMetadataRestrictionGenerator");
    }
}

}  // namespace

void MetadataRestrictionGenerator::GenerateRestrictions(MetadataTableID in_id,
                                                        const std::vector<Support::Variant>& in_arguments,
                                                        const std::vector<DSIMetadataFilter*>& in_filters) {
    for (DSIMetadataFilter* filter : in_filters) {
        filter->AcceptVisitor(*this);
    }
    switch (in_id) {
    case DSI_STATISTICS_METADATA:
        SetNumberArgument(DSI_UNIQUE, in_arguments, 3);
        SetNumberArgument(DSI_RESERVED, in_arguments, 4);
        break;
    case DSI_SPECIAL_COLUMNS_METADATA:
        SetNumberArgument(DSI_IDENTIFIER_TYPE, in_arguments, 0);
        SetNumberArgument(DSI_SPECIAL_NULLABLE, in_arguments, 5);
        break;
    case DSI_SCHEMAONLY_METADATA:
        if (!in_arguments.empty()) {
            (*m_restrictions)[DSI_CATALOG_NAME] = in_arguments[0].GetWStringValue();
        }
        break;
    default:
        break;
    }
}

void MetadataRestrictionGenerator::SetNumberArgument(int32_t in_tag,
                                                     const std::vector<Support::Variant>& in_arguments,
                                                     std::size_t in_index) {
    if (in_index < in_arguments.size()) {
        (*m_restrictions)[in_tag] =
            Support::NumberConverter::ConvertUInt16ToWString(in_arguments[in_index].GetUInt16Value());
    }
}

void MetadataRestrictionGenerator::Visit(IDMetadataFilter* in_filter) {
    CheckFilter(in_filter);
    if (!in_filter->IsNull()) {
        in_filter->GetFilterValue((*m_restrictions)[in_filter->GetColumnTag()]);
    }
}

void MetadataRestrictionGenerator::Visit(OAMetadataFilter* in_filter) {
    CheckFilter(in_filter);
    if (!in_filter->IsNull()) {
        in_filter->GetFilterValue((*m_restrictions)[in_filter->GetColumnTag()]);
    }
}

void MetadataRestrictionGenerator::Visit(PVMetadataFilter* in_filter) {
    CheckFilter(in_filter);
    if (!in_filter->IsNull() && (!m_rowsFilteredByResult || !in_filter->HasPatternCharacters())) {
        in_filter->GetFilterValue((*m_restrictions)[in_filter->GetColumnTag()]);
    }
}

void MetadataRestrictionGenerator::Visit(SmallIntMetadataFilter* in_filter) {
    CheckFilter(in_filter);
    (*m_restrictions)[in_filter->GetColumnTag()] =
        Support::NumberConverter::ConvertInt16ToWString(in_filter->GetFilterValue());
}

void MetadataRestrictionGenerator::Visit(VLMetadataFilter* in_filter) {
    CheckFilter(in_filter);
    if (m_rowsFilteredByResult) {
        return;
    }
    Support::orvex_wstring list;
    in_filter->GetFilterValue(list);
    if (!list.IsNull()) {
        (*m_restrictions)[in_filter->GetColumnTag()] = list;
    }
}

}  // namespace Orvex::DSI
