// ServerSidePropertiesDialog: the server-side properties of a data source ("SSP_" keys) with the
// options to lower-case their names and to apply them with queries.
#pragma once

#include "DriverSupport/DSCustomPropertiesDialog.h"

namespace Orvex::SparkODBC {
class QuarnSspSettingList;
}  // namespace Orvex::SparkODBC

namespace Orvex::Quarn {

class ServerSidePropertiesDialog : public DriverSupport::DSCustomPropertiesDialog {
public:
    // hiveServer2: whether the server type chosen speaks HiveServer2, the only protocol that can apply
    // properties with each query; for the others the option shows checked and is left unchanged.
    ServerSidePropertiesDialog(SparkODBC::QuarnSspSettingList& properties, bool hiveServer2);

protected:
    void Initialize(Platform::DialogWindow& window) override;
    void DoOkAction() override;

private:
    SparkODBC::QuarnSspSettingList& m_set;
    bool m_hiveServer2;
};

}  // namespace Orvex::Quarn
