#pragma once

#include "ui/shell/MacSurfaceCommandModel.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <functional>

class MacAppUpdateChecker;
class MacSession;

// The menu bar's commands. Almost every command writes into the session (a counter, a requested
// surface or a session operation) and the shell and pages answer the change; the commands that
// act on a workspace are enabled only while somebody is signed in.
class MacCommands : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedInCommandsEnabled READ signedInCommandsEnabled NOTIFY signedInCommandsEnabledChanged)
    Q_PROPERTY(MacSurfaceCommandModel *surfaceCommands READ surfaceCommands CONSTANT)
    Q_PROPERTY(QString newTaskShortcut READ newTaskShortcutText CONSTANT)
    Q_PROPERTY(QString newProjectShortcut READ newProjectShortcutText CONSTANT)
    Q_PROPERTY(QString searchShortcut READ searchShortcutText CONSTANT)
    Q_PROPERTY(QString refreshShortcut READ refreshShortcutText CONSTANT)
    Q_PROPERTY(QString settingsShortcut READ settingsShortcutText CONSTANT)

public:
    using UrlOpener = std::function<void(const QUrl &)>;

    static inline const QString newTaskShortcut = QStringLiteral("Ctrl+N");
    static inline const QString newProjectShortcut = QStringLiteral("Ctrl+Shift+N");
    static inline const QString searchShortcut = QStringLiteral("Ctrl+K");
    static inline const QString refreshShortcut = QStringLiteral("Ctrl+R");
    // Spelled out: the standard Preferences key is empty on some desktops.
    static inline const QString settingsShortcut = QStringLiteral("Ctrl+,");

    MacCommands(MacSession &session, MacAppUpdateChecker *updates, QUrl webApplication, UrlOpener openUrl,
                QObject *parent = nullptr);

    bool signedInCommandsEnabled() const;
    QString newTaskShortcutText() const { return newTaskShortcut; }
    QString newProjectShortcutText() const { return newProjectShortcut; }
    QString searchShortcutText() const { return searchShortcut; }
    QString refreshShortcutText() const { return refreshShortcut; }
    QString settingsShortcutText() const { return settingsShortcut; }
    MacSurfaceCommandModel *surfaceCommands() { return &m_surfaceCommands; }

    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void newTask();
    Q_INVOKABLE void newProject();
    Q_INVOKABLE void searchTasks();
    Q_INVOKABLE void showSurface(const QString &surfaceId);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openWebApplication();
    Q_INVOKABLE void signOut();

signals:
    void signedInCommandsEnabledChanged();

private:
    void updateSurfaces();

    MacSession &m_session;
    MacAppUpdateChecker *m_updates;
    QUrl m_webApplication;
    UrlOpener m_openUrl;
    MacSurfaceCommandModel m_surfaceCommands;
};
