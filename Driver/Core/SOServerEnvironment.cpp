#include "Driver/Core/SOServerEnvironment.h"

#include <cstdint>

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SORowBlock.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

namespace {

// The texts of one parsed row; false when its key is null.
bool ReadRow(const SORowBlock& block, size_t row, std::string& key, std::string& value) {
    if (!block.textRows.empty()) {
        // HiveServer1 rows are "key=value" texts; a value may itself hold "=".
        if (row >= block.textRows.size()) {
            return false;
        }
        const std::string& line = block.textRows[row];
        const size_t equals = line.find('=');
        key = line.substr(0, equals);
        value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        return true;
    }
    const hs2::TRowSet& rows = block.fetchResponse.results;
    if (!rows.columns.empty()) {
        if (rows.columns.size() < 2 || row >= rows.columns[0].stringVal.values.size() ||
            row >= rows.columns[1].stringVal.values.size() || block.IsNullAtPosition(0)) {
            return false;
        }
        key = rows.columns[0].stringVal.values[row];
        value = rows.columns[1].stringVal.values[row];
        return true;
    }
    if (row >= rows.rows.size() || rows.rows[row].colVals.size() < 2 ||
        !rows.rows[row].colVals[0].stringVal.__isset.value) {
        return false;
    }
    key = rows.rows[row].colVals[0].stringVal.value;
    const hs2::TStringValue& second = rows.rows[row].colVals[1].stringVal;
    value = second.__isset.value ? second.value : std::string();
    return true;
}

}  // namespace

void SOServerEnvironment::Read(SOHiveClientFactory& clientFactory, const SOConnectionSettings& settings,
                               const RowHandler& handler) {
    Support::AutoPtr<SOHiveClient> client;
    clientFactory.CreateClient(client, nullptr);
    // Declared before the context, whose cursor points at it, so that it goes last.
    SORowBlock block;
    Support::AutoPtr<SOHiveQueryContext> context = client->CreateQueryContext(
        settings.m_useShortEnvQuery ? "set" : "set -v", nullptr, false, nullptr, nullptr);
    context->internal = true;
    client->Execute(*context);
    if (!context->cursor) {
        context->cursor.reset(new SOResultCursor());
    }
    uint32_t remaining = settings.m_sysTblRowLimit;
    while (remaining > 0) {
        client->FetchNext(block, *context);
        client->ThrowOnFetchFailure(block);
        if (!block.hasRows) {
            return;
        }
        context->cursor->currentBlock = &block;
        for (int64_t row = 0; row < block.rowCount && remaining > 0; ++row, --remaining) {
            context->cursor->currentRow = row;
            client->ParseCurrentRow(*context);
            std::string key;
            std::string value;
            const bool hasKey = ReadRow(block, static_cast<size_t>(row), key, value);
            block.AdvanceNullPosition();
            if (hasKey && !handler(key, value)) {
                return;
            }
        }
        context->cursor->currentBlock = nullptr;
    }
}

}  // namespace Orvex::SparkODBC
