#pragma once

#include "services-directory/ScratchOrganization.h"
#include "ui-settings/SettingsPerson.h"

#include "ui/settings/MacSettingsPageFactory.h"
#include "ui/settings/MacSettingsTabs.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

// The Settings window's tabs for the manager of a scratch organisation on the local backend, so
// the keys' actions really invite and rename without touching the demo workspace. Hands the
// settings page factory to each engine as the application does, and the tabs' pages to the
// tests. GUI thread.
class SettingsKeysFixture : public QObject, public MacSettingsPageFactory {
    Q_OBJECT
    // The tab view's identity for the manager: "UPPER-UUID#medium".
    Q_PROPERTY(QString identity READ identity CONSTANT)
    Q_PROPERTY(QString organization READ organization CONSTANT)
    Q_PROPERTY(MacSettingsTabs *tabs READ tabs CONSTANT)

public:
    SettingsKeysFixture();
    ~SettingsKeysFixture() override;

    QString identity() const;
    QString organization() const { return m_organization.organization; }
    MacSettingsTabs *tabs() const { return m_tabs.get(); }
    // Whether an invite to the address is on the backend.
    Q_INVOKABLE bool isInvited(const QString &email) const;

    MacSettingsEnvironment settingsEnvironment() override { return m_manager->environment(); }

private:
    ScratchOrganization m_organization;
    std::unique_ptr<SettingsPerson> m_manager;
    std::unique_ptr<MacSettingsTabs> m_tabs;
};
