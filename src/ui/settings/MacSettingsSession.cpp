/*
 * Holds the session interface's out-of-line destructor beside its meta-object code.
 */
#include "ui/settings/MacSettingsSession.h"

MacSettingsSession::~MacSettingsSession() = default;

#include "moc_MacSettingsSession.cpp"
