#include "GatewayModules.h"

#include "GatewayServer.h"
#include "realtime/RealtimeModule.h"
#include "webapi/WebApiModule.h"

// Adds the realtime and web API modules, whose routes are registered on the server immediately.
void installGatewayModules(GatewayServer &server)
{
    server.addModule(std::make_unique<RealtimeModule>(server));
    server.addModule(std::make_unique<WebApiModule>(server));
}
