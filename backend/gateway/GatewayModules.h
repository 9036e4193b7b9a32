#pragma once

class GatewayServer;

// Wires every part of the gateway into the server: REST, auth, storage, and the modules
// kept in their own folders.
void installGatewayModules(GatewayServer &server);
