#pragma once

namespace zelvor::backend {
class BackendClient;
class RealtimeChannel;
} // namespace zelvor::backend

// Leaves and forgets a channel without waiting for it; its outcome is not reported.
void removeRealtimeChannelInBackground(zelvor::backend::BackendClient &client,
                                       zelvor::backend::RealtimeChannel *channel);
