// ServerSidePropertiesDialog: the server-side properties of a data source ("SSP_" keys) with the
// options to lower-case their names and to apply them with queries.
#pragma once

#include "DriverSupport/DSCustomPropertiesDialog.h"

namespace Orvex::Quarn {

class QuarnDSNConfiguration;

class ServerSidePropertiesDialog : public DriverSupport::DSCustomPropertiesDialog {
public:
    // hiveServer2: whether the server type chosen speaks HiveServer2, the only protocol that can apply
    // properties with each query; for the others the option shows checked and is left unchanged. The
    // options show what the connection would use, marked where that is driver-wide, and OK changes only
    // the ones whose box was changed.
    ServerSidePropertiesDialog(QuarnDSNConfiguration& configuration, bool hiveServer2);

protected:
    void Initialize(Platform::DialogWindow& window) override;
    void DoOkAction() override;

private:
    QuarnDSNConfiguration& m_configuration;
    bool m_hiveServer2;
};

}  // namespace Orvex::Quarn
