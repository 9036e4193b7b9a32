#pragma once

#include <QString>

// Creates or refreshes <datadir>/settings.json before the gateway starts: new secrets and keys
// on first use (kept afterwards), the cluster's current port and socket folder, and the
// gateway's port when one is asked for (0 lets the gateway pick a free one).
namespace SettingsWriter {
// Throws std::runtime_error on failure.
void prepare(const QString &dataDir, int requestedPort);
// Records the port the gateway actually listens on.
void recordPort(const QString &dataDir, quint16 port);
} // namespace SettingsWriter
