/*
 * Holds the Settings window's tab state for one user. It owns the Team and Workspace models, the
 * Profile and Notifications editors and the two pages, and it recomputes the visible tab list from
 * the directory's current profile each time that list is read. The constructor seeds the Team
 * model from the directory and the Workspace model from the store, then connects signals so both
 * keep following their sources. A profile change first repairs the selection, then emits
 * tabsChanged only when manager status actually flipped, which m_wasManager tracks. The selection
 * only ever moves to a tab in the current visible list.
 */
#include "ui/settings/MacSettingsTabs.h"

#include "ui/settings/MacProfileSettingsEditor.h"
#include "ui/settings/MacTeamSettingsModel.h"
#include "ui/settings/MacTeamSettingsPage.h"
#include "ui/settings/MacWorkspaceSettingsModel.h"
#include "ui/settings/MacWorkspaceSettingsPage.h"

#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "store/MacDataStore.h"

#include <QtCore/QVariantMap>

// The pages take references to the two models, so the models are declared, and therefore built,
// ahead of the pages. Initialisers run in declaration order, not in the order written here.
MacSettingsTabs::MacSettingsTabs(QUuid userId, MacSettingsEnvironment environment, QString interfaceSize,
                                 QObject *parent)
    : QObject(parent), m_userId(userId), m_environment(std::move(environment)),
      m_team(std::make_unique<MacTeamSettingsModel>(m_environment)),
      m_workspace(std::make_unique<MacWorkspaceSettingsModel>(m_environment)),
      m_profile(std::make_unique<MacProfileSettingsEditor>(m_environment, std::move(interfaceSize))),
      m_notifications(std::make_unique<MacNotificationSettingsEditor>(userId, m_environment)),
      m_teamPage(std::make_unique<MacTeamSettingsPage>(*m_team, m_environment.directory, userId)),
      m_workspacePage(std::make_unique<MacWorkspaceSettingsPage>(*m_workspace, m_environment.directory,
                                                                 m_environment.store, userId))
{
    DirectoryStore *directory = m_environment.directory;
    MacDataStore *store = m_environment.store;
    if (directory) {
        m_team->primeFromDirectory(*directory);
        // Each new member list goes to the Team model, which replaces its active members with the
        // list and keeps its own pending invitees.
        connect(directory, &DirectoryStore::orgMembersChanged, this,
                [this, directory] { m_team->applyActiveMembers(directory->orgMembers()); });
        // selectionChanged, if it fires, comes before tabsChanged, so the selection already lies
        // in the new list when listeners re-read the tabs.
        connect(directory, &DirectoryStore::currentUserProfileChanged, this, [this] {
            keepSelectionVisible();
            if (isManager() != m_wasManager) {
                m_wasManager = isManager();
                emit tabsChanged();
            }
        });
    }
    if (store) {
        // Hydrates once now, then again on every store revision, each time with the snapshot for
        // this tab view's own user.
        m_workspace->hydrate(store->snapshotForOwner(userId));
        connect(store, &MacDataStore::revisionChanged, this,
                [this, store] { m_workspace->hydrate(store->snapshotForOwner(m_userId)); });
    }
    // Set after the connections, as the baseline the profile-change handler compares against.
    m_wasManager = isManager();
    qCDebug(zelvor::logging::AppLog::ui()).noquote() << QStringLiteral("macOS settings opened, manager %1, tabs %2")
                                                            .arg(int(isManager()))
                                                            .arg(mac_settings_tab::visibleTabs(isManager()).size());
}

MacSettingsTabs::~MacSettingsTabs()
{
    // The pages read the models: they go first.
    m_teamPage.reset();
    // The pages are reset explicitly, team page first, before the remaining members are destroyed
    // in reverse declaration order.
    m_workspacePage.reset();
}

bool MacSettingsTabs::isManager() const
{
    // With no directory nobody counts as a manager, so only the tabs every user sees are listed.
    return m_environment.directory && isActiveManager(m_environment.directory->currentUserProfile());
}

QVariantList MacSettingsTabs::tabs() const
{
    QVariantList list;
    for (const MacSettingsTab tab : mac_settings_tab::visibleTabs(isManager())) {
        // One map per visible tab, in visibleTabs order, holding the keys tabId, title and symbol.
        list.append(QVariantMap{{QStringLiteral("tabId"), mac_settings_tab::rawValue(tab)},
                                {QStringLiteral("title"), mac_settings_tab::title(tab)},
                                {QStringLiteral("symbol"), mac_settings_tab::symbolName(tab)}});
    }
    return list;
}

int MacSettingsTabs::selectionIndex() const
{
    // indexOf yields -1 if the current selection is not among the visible tabs.
    return static_cast<int>(mac_settings_tab::visibleTabs(isManager()).indexOf(m_selection));
}

void MacSettingsTabs::setSelection(const QString &raw)
{
    const std::optional<MacSettingsTab> tab = mac_settings_tab::fromRawValue(raw);
    // Unknown strings, the tab already selected and tabs hidden from this user are ignored with no
    // signal. For example, a non-manager asking for "team" leaves the selection where it was.
    if (!tab || *tab == m_selection || !mac_settings_tab::visibleTabs(isManager()).contains(*tab))
        return;
    m_selection = *tab;
    emit selectionChanged();
}

void MacSettingsTabs::keepSelectionVisible()
{
    // keptSelection returns the selection unchanged while it is visible, else Profile, so the
    // signal fires only when the selection really moves.
    const MacSettingsTab kept = mac_settings_tab::keptSelection(m_selection, isManager());
    if (kept == m_selection)
        return;
    m_selection = kept;
    emit selectionChanged();
}

#include "moc_MacSettingsTabs.cpp"
