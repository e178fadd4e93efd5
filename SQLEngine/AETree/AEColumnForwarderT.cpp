#include "SQLEngine/AETree/AEColumnForwarderT.h"

namespace Orvex::SQLEngine {

template <class Base>
uint32_t AEColumnForwarderT<Base>::GetColumnSize() {
    return GetForwardedColumn()->GetColumnSize();
}

template <class Base>
int32_t AEColumnForwarderT<Base>::GetSearchable() {
    return GetForwardedColumn()->GetSearchable();
}

template <class Base>
void AEColumnForwarderT<Base>::GetLabel(Support::orvex_wstring& out_label) {
    GetForwardedColumn()->GetLabel(out_label);
}

template <class Base>
void AEColumnForwarderT<Base>::GetName(Support::orvex_wstring& out_name) {
    GetForwardedColumn()->GetName(out_name);
}

template <class Base>
const Support::orvex_wstring& AEColumnForwarderT<Base>::ReadName() {
    return GetForwardedColumn()->ReadName();
}

template <class Base>
void AEColumnForwarderT<Base>::GetTableName(Support::orvex_wstring& out_tableName) {
    GetForwardedColumn()->GetTableName(out_tableName);
}

template <class Base>
void AEColumnForwarderT<Base>::GetCatalogName(Support::orvex_wstring& out_catalogName) {
    GetForwardedColumn()->GetCatalogName(out_catalogName);
}

template <class Base>
void AEColumnForwarderT<Base>::GetSchemaName(Support::orvex_wstring& out_schemaName) {
    GetForwardedColumn()->GetSchemaName(out_schemaName);
}

template <class Base>
Support::SqlTypeMetadata* AEColumnForwarderT<Base>::GetMetadata() {
    return GetForwardedColumn()->GetMetadata();
}

template <class Base>
DSI::DSIColumnMetadata* AEColumnForwarderT<Base>::GetColumnMetadata() {
    return GetForwardedColumn()->GetColumnMetadata();
}

template <class Base>
int32_t AEColumnForwarderT<Base>::GetUpdatable() {
    return GetForwardedColumn()->GetUpdatable();
}

template <class Base>
bool AEColumnForwarderT<Base>::IsAutoUnique() {
    return GetForwardedColumn()->IsAutoUnique();
}

template <class Base>
bool AEColumnForwarderT<Base>::IsCaseSensitive() {
    return GetForwardedColumn()->IsCaseSensitive();
}

template <class Base>
int32_t AEColumnForwarderT<Base>::IsNullable() {
    return GetForwardedColumn()->IsNullable();
}

template <class Base>
bool AEColumnForwarderT<Base>::IsUnnamed() {
    return GetForwardedColumn()->IsUnnamed();
}

template <class Base>
bool AEColumnForwarderT<Base>::IsSortable() {
    return GetForwardedColumn()->IsSortable();
}

template <class Base>
int32_t AEColumnForwarderT<Base>::GetCollatingCoercibility() {
    return GetForwardedColumn()->GetCollatingCoercibility();
}

template <class Base>
DSI::DSICollation* AEColumnForwarderT<Base>::GetCollatingSequence() {
    return GetForwardedColumn()->GetCollatingSequence();
}

template class AEColumnForwarderT<DSI::IColumn>;
template class AEColumnForwarderT<AETerminalExprT<AEValueExpr>>;

}  // namespace Orvex::SQLEngine
