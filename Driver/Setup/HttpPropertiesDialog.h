// HttpPropertiesDialog: a data source's HTTP path and custom HTTP headers ("http.header." keys).
#pragma once

#include "DriverSupport/DSCustomPropertiesDialog.h"

namespace Orvex::Quarn {

class QuarnDSNConfiguration;

// A header name must be an HTTP token, and no value may hold CR or LF: either would let a setting
// add lines of its own to every request.
class HttpPropertiesDialog : public DriverSupport::DSCustomPropertiesDialog {
public:
    // The path shows what the connection would use, marked where that is driver-wide; OK changes it only
    // when it was edited.
    explicit HttpPropertiesDialog(QuarnDSNConfiguration& configuration);

    static bool IsHeaderName(const Support::orvex_wstring& name);

protected:
    void Initialize(Platform::DialogWindow& window) override;
    void DoOkAction() override;
    std::u16string GetRefusal(const Support::orvex_wstring& key,
                              const Support::orvex_wstring& value) const override;
    std::u16string GetEntryTitle() const override;

private:
    QuarnDSNConfiguration& m_configuration;
};

}  // namespace Orvex::Quarn
