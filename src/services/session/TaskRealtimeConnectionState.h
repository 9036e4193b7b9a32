#pragma once

// The workspace realtime channel's connection as its consumers see it.
enum class TaskRealtimeConnectionState { stopped, connecting, connected, recovering };
