#include "services/workspace/MacSettingsError.h"

// The message is kept as UTF-8 in what(), and message() decodes it back as UTF-8.
MacSettingsError::MacSettingsError(const QString &message) : std::runtime_error(message.toStdString())
{
}
