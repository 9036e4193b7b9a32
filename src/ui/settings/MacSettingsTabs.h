#pragma once

#include "ui/settings/MacNotificationSettingsEditor.h"
#include "ui/settings/MacProfileSettingsEditor.h"
#include "ui/settings/MacSettingsEnvironment.h"
#include "ui/settings/MacSettingsTab.h"
#include "ui/settings/MacTeamSettingsPage.h"
#include "ui/settings/MacWorkspaceSettingsPage.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <memory>

class MacTeamSettingsModel;
class MacWorkspaceSettingsModel;

// The Settings window's tab view for one signed-in user at one interface size: the tabs the user
// may see (Team and Workspace for an active manager only), the selection kept among them, and the
// Team and Workspace models with their pages, kept for the life of the tab view. The team roster
// follows the directory's members and the workspace follows the store. GUI thread.
class MacSettingsTabs final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(int selectionIndex READ selectionIndex NOTIFY selectionChanged)
    Q_PROPERTY(bool isManager READ isManager NOTIFY tabsChanged)
    Q_PROPERTY(MacProfileSettingsEditor *profile READ profile CONSTANT)
    Q_PROPERTY(MacNotificationSettingsEditor *notifications READ notifications CONSTANT)
    Q_PROPERTY(MacTeamSettingsPage *team READ team CONSTANT)
    Q_PROPERTY(MacWorkspaceSettingsPage *workspace READ workspace CONSTANT)

public:
    // `interfaceSize` is the stored interface size the window draws this tab view at.
    MacSettingsTabs(QUuid userId, MacSettingsEnvironment environment, QString interfaceSize = QStringLiteral("medium"),
                    QObject *parent = nullptr);
    ~MacSettingsTabs() override;

    QVariantList tabs() const;
    QString selection() const { return mac_settings_tab::rawValue(m_selection); }
    void setSelection(const QString &raw);
    int selectionIndex() const;
    bool isManager() const;
    MacProfileSettingsEditor *profile() const { return m_profile.get(); }
    MacNotificationSettingsEditor *notifications() const { return m_notifications.get(); }
    MacTeamSettingsPage *team() const { return m_teamPage.get(); }
    MacWorkspaceSettingsPage *workspace() const { return m_workspacePage.get(); }
    MacTeamSettingsModel &teamModel() const { return *m_team; }
    MacWorkspaceSettingsModel &workspaceModel() const { return *m_workspace; }

    // Back to Profile when the selected tab is no longer shown.
    void keepSelectionVisible();

signals:
    void tabsChanged();
    void selectionChanged();

private:
    QUuid m_userId;
    MacSettingsEnvironment m_environment;
    MacSettingsTab m_selection = MacSettingsTab::profile;
    bool m_wasManager = false;
    std::unique_ptr<MacTeamSettingsModel> m_team;
    std::unique_ptr<MacWorkspaceSettingsModel> m_workspace;
    std::unique_ptr<MacProfileSettingsEditor> m_profile;
    std::unique_ptr<MacNotificationSettingsEditor> m_notifications;
    std::unique_ptr<MacTeamSettingsPage> m_teamPage;
    std::unique_ptr<MacWorkspaceSettingsPage> m_workspacePage;
};
