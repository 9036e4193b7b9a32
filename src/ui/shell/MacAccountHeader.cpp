/*
 * Derives the header's texts from the stored state and falls back to fixed placeholders while no
 * profile is loaded. Changes are announced only when a new state differs from the current one.
 */
#include "ui/shell/MacAccountHeader.h"

#include "design/ProfileNames.h"

void MacAccountHeader::setState(State state)
{
    // The defaulted State equality compares every field, so setting an equal state emits nothing
    // and leaves the bindings alone.
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit changed();
}

QString MacAccountHeader::name() const
{
    return m_state.profile ? profile_names::displayName(*m_state.profile) : QStringLiteral("Signed in");
}

QString MacAccountHeader::initials() const
{
    return m_state.profile ? profile_names::initials(*m_state.profile) : QStringLiteral("?");
}

QString MacAccountHeader::organization() const
{
    return m_state.profile ? m_state.profile->organizationName.value_or(QString()) : QString();
}

QString MacAccountHeader::avatarUrl() const
{
    return m_state.profile ? m_state.profile->avatar.value_or(QString()) : QString();
}

QString MacAccountHeader::profileAccessibilityLabel() const
{
    return QStringLiteral("Profile settings for ")
        + (m_state.profile ? profile_names::displayName(*m_state.profile) : QStringLiteral("signed in user"));
}

#include "moc_MacAccountHeader.cpp"
