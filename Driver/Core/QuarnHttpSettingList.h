// QuarnHttpSettingList: a data source's custom HTTP headers ("http.header." keys) and its HTTPPath.
#pragma once

#include "Driver/Core/QuarnPrefixedSettingList.h"

namespace Orvex::SparkODBC {

class QuarnHttpSettingList : public QuarnPrefixedSettingList {
public:
    QuarnHttpSettingList();

    Support::orvex_wstring& GetHttpPath() { return m_httpPath; }

    // A source without HTTPPath leaves the path as it was.
    void LoadFromSettings(const Support::DSIConnSettingRequestMap& settings) override;
    void LoadFromOdbcIni() override;
    void StoreToSettings(Support::DSIConnSettingRequestMap& settings) const override;
    void CollectOdbcIniWrites(Writes& writes) const override;

private:
    Support::orvex_wstring m_httpPath;
};

}  // namespace Orvex::SparkODBC
