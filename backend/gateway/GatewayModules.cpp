#include "GatewayModules.h"

#include "GatewayServer.h"

void installGatewayModules(GatewayServer &server)
{
    // Modules in their own folders register here, e.g.
    // server.addModule(std::make_unique<RealtimeModule>(server));
    (void)server;
}
