/*
 * Sets up a scratch organisation's manager for the Settings keys tests: loads the manager's
 * profile into the directory, then opens the tabs with an environment whose session is the
 * counting double.
 */
#include "SettingsKeysFixture.h"

#include "platform-backend/BackendTestClients.h"

#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"

SettingsKeysFixture::SettingsKeysFixture()
    : m_manager(std::make_unique<SettingsPerson>(m_organization, m_organization.manager))
{
    // The tabs show Team and Workspace once the directory knows the manager.
    zelvor::backend::testing::run(m_manager->directory->loadCurrentUser(m_manager->id));
    // Built after the profile loads, so the tabs see the manager's role from the start.
    m_tabs = std::make_unique<MacSettingsTabs>(m_manager->id, settingsEnvironment());
}

SettingsKeysFixture::~SettingsKeysFixture()
{
    m_tabs.reset();
}

MacSettingsEnvironment SettingsKeysFixture::settingsEnvironment()
{
    MacSettingsEnvironment environment = m_manager->environment();
    // Replaces the manager's session with the double, so a sign-out request only bumps its
    // counter.
    environment.session = &m_session;
    return environment;
}

QString SettingsKeysFixture::identity() const
{
    return UuidText::upper(m_manager->id) + QStringLiteral("#medium");
}

bool SettingsKeysFixture::isInvited(const QString &email) const
{
    // The address is the test's own, made of letters, digits, dots and "@".
    return m_organization.backend
               .sql(QStringLiteral("select count(*) from webapi.invites where email = '%1'").arg(email))
               .trimmed()
        != QStringLiteral("0");
}

void SettingsKeysFixture::holdManagerRole(bool isManager)
{
    DirectoryStore &directory = *m_manager->directory;
    // Relies on the profile the constructor loaded; only the role changes, and the copy goes back
    // through reconcile.
    Profile profile = *directory.currentUserProfile();
    profile.role = isManager ? Profile::Role::pm : Profile::Role::member;
    zelvor::backend::testing::run(directory.reconcileCurrentUser(profile, std::nullopt));
}
