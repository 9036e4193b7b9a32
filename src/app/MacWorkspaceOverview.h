#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

class MacDataStore;

// What the main window shows of the signed-in workspace until its shell takes over: the
// organisation's name, whether the workspace is loaded, and the team projects by name.
class MacWorkspaceOverview : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QStringList projectNames READ projectNames NOTIFY changed)

public:
    MacWorkspaceOverview(MacDataStore &store, QObject *parent = nullptr);

    // The user the overview shows; nothing while nobody is signed in.
    void setUser(std::optional<QUuid> user);

    QString title() const { return m_title; }
    QString status() const { return m_status; }
    QStringList projectNames() const { return m_projectNames; }

signals:
    void changed();

private:
    void refresh();

    MacDataStore &m_store;
    std::optional<QUuid> m_user;
    QString m_title;
    QString m_status;
    QStringList m_projectNames;
};
