#pragma once

namespace zelvor::backend {

// The realtime socket's connection.
enum class RealtimeStatus { Disconnected, Connecting, Connected };

// A channel on the socket.
enum class RealtimeChannelStatus { Unsubscribed, Subscribing, Subscribed, Unsubscribing };

} // namespace zelvor::backend
