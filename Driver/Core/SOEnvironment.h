// SOEnvironment: the driver's environment object, the maker of its connections.
#pragma once

#include "DSI/DSIEnvironment.h"

namespace Orvex::SparkODBC {

class SOEnvironment : public DSI::DSIEnvironment {
public:
    explicit SOEnvironment(DSI::IDriver* driver);
    ~SOEnvironment() override;

    Support::AutoPtr<DSI::IConnection> CreateConnection() override;
    // The credentials are borrowed: the ODBC layer keeps them for the connection's life.
    Support::AutoPtr<DSI::IConnection> CreateConnection(Support::ICredentials& credentials) override;
};

}  // namespace Orvex::SparkODBC
