#pragma once

#include "ui/settings/MacSettingsTabs.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Settings window's tab view for the identity the window names ("UPPER-UUID#size"),
// through the settings page factory the application gave this host's QML engine. The window's
// Loader makes a new host whenever the identity changes, so a new user or interface size starts
// from fresh models on the Profile tab.
class MacSettingsHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString identity READ identity WRITE setIdentity NOTIFY tabsChanged)
    Q_PROPERTY(MacSettingsTabs *tabs READ tabs NOTIFY tabsChanged)

public:
    explicit MacSettingsHost(QObject *parent = nullptr);
    ~MacSettingsHost() override;

    QString identity() const { return m_identity; }
    void setIdentity(const QString &identity);
    MacSettingsTabs *tabs() const { return m_tabs.get(); }

signals:
    void tabsChanged();

private:
    QString m_identity;
    std::unique_ptr<MacSettingsTabs> m_tabs;
};
