#include "ui/settings/MacSettingsSession.h"

MacSettingsSession::~MacSettingsSession() = default;
