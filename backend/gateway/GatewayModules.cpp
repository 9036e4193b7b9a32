#include "GatewayModules.h"

#include "GatewayServer.h"
#include "realtime/RealtimeModule.h"

void installGatewayModules(GatewayServer &server)
{
    server.addModule(std::make_unique<RealtimeModule>(server));
}
