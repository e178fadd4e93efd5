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
    // The two options are left out without a value, and while a load found them absent and they keep
    // the default it gave.
    void CollectOdbcIniWrites(Writes& writes) const override;

private:
    // The option's text from the source, else fallback; remembers the fallback of an absent option.
    static Support::orvex_wstring LoadOption(const Support::DSIConnSettingRequestMap& source,
                                             const Support::orvex_wstring& key,
                                             const Support::orvex_wstring& fallback,
                                             Support::orvex_wstring& absentDefault);

    bool m_applyWithQueries;
    Support::orvex_wstring m_lCaseSspKeyName;
    Support::orvex_wstring m_applySSPWithQueries;
    // The default each option showed for a key the last load found absent; NULL otherwise.
    Support::orvex_wstring m_absentLCase;
    Support::orvex_wstring m_absentApply;
};

}  // namespace Orvex::SparkODBC
