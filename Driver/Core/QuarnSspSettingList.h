// QuarnSspSettingList: a data source's server-side properties ("SSP_" keys) with LCaseSspKeyName and
// ApplySSPWithQueries.
#pragma once

#include "Driver/Core/QuarnPrefixedSettingList.h"

namespace Orvex::SparkODBC {

class QuarnSspSettingList : public QuarnPrefixedSettingList {
public:
    // Without applyWithQueries, ApplySSPWithQueries is neither stored nor saved.
    explicit QuarnSspSettingList(bool applyWithQueries);

    Support::orvex_wstring& GetLCaseSspKeyName() { return m_lCaseSspKeyName; }
    Support::orvex_wstring& GetApplySSPWithQueries() { return m_applySSPWithQueries; }
    bool HasApplyOption() const { return m_applyWithQueries; }

    // ApplySSPWithQueries is "1" when the source lacks it; LCaseSspKeyName stays as it was from
    // settings and is "1" from a section that lacks it.
    void LoadFromSettings(const Support::DSIConnSettingRequestMap& settings) override;
    void LoadFromOdbcIni() override;
    void StoreToSettings(Support::DSIConnSettingRequestMap& settings) const override;
    void CollectOdbcIniWrites(Writes& writes) const override;

private:
    bool m_applyWithQueries;
    Support::orvex_wstring m_lCaseSspKeyName;
    Support::orvex_wstring m_applySSPWithQueries;
};

}  // namespace Orvex::SparkODBC
