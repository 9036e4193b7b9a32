#pragma once

#include "SettingsSessionDouble.h"

#include "services-directory/ScratchOrganization.h"
#include "ui-settings/SettingsPerson.h"

#include "ui/settings/MacSettingsPageFactory.h"
#include "ui/settings/MacSettingsTabs.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

// The Settings window's tabs for the manager of a scratch organisation on the local backend, so
// the keys' actions really save, invite and rename without touching the demo workspace. Hands the
// settings page factory to each engine as the application does, and the tabs' pages to the
// tests. The session is a stand-in that counts sign-outs, so the manager stays signed in. GUI
// thread.
class SettingsKeysFixture : public QObject, public MacSettingsPageFactory {
    Q_OBJECT
    // The tab view's identity for the manager: "UPPER-UUID#medium".
    Q_PROPERTY(QString identity READ identity CONSTANT)
    Q_PROPERTY(QString organization READ organization CONSTANT)
    Q_PROPERTY(MacSettingsTabs *tabs READ tabs CONSTANT)
    Q_PROPERTY(SettingsSessionDouble *session READ session CONSTANT)

public:
    SettingsKeysFixture();
    ~SettingsKeysFixture() override;

    QString identity() const;
    QString organization() const { return m_organization.organization; }
    MacSettingsTabs *tabs() const { return m_tabs.get(); }
    SettingsSessionDouble *session() { return &m_session; }
    // Whether an invite to the address is on the backend.
    Q_INVOKABLE bool isInvited(const QString &email) const;
    // The manager's role as this client's directory holds it (the backend keeps its own), so a
    // test sees the tabs follow a role change.
    Q_INVOKABLE void holdManagerRole(bool isManager);

    MacSettingsEnvironment settingsEnvironment() override;

private:
    ScratchOrganization m_organization;
    std::unique_ptr<SettingsPerson> m_manager;
    SettingsSessionDouble m_session;
    std::unique_ptr<MacSettingsTabs> m_tabs;
};
