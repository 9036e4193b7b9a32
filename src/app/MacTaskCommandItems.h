#pragma once

#include "ui/shell/MacTaskCommandTarget.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class MacSession;

// The Task menu: its titles, shortcuts and enabled states read from the page that has the menu
// (the session's task command target, or the shared fallback while no page has it). Every item
// is disabled while search is shown, so no task shortcut reaches the page under the search
// panel. Choosing an item only hands its command to the target.
class MacTaskCommandItems : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString expandTitle READ expandTitle NOTIFY changed)
    Q_PROPERTY(QString renameTitle READ renameTitle NOTIFY changed)
    Q_PROPERTY(QString duplicateTitle READ duplicateTitle CONSTANT)
    Q_PROPERTY(QString selectModeTitle READ selectModeTitle NOTIFY changed)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY changed)
    Q_PROPERTY(QString completeTitle READ completeTitle NOTIFY changed)
    Q_PROPERTY(QString priorityTitle READ priorityTitle NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(bool expandEnabled READ expandEnabled NOTIFY changed)
    Q_PROPERTY(bool renameEnabled READ renameEnabled NOTIFY changed)
    Q_PROPERTY(bool duplicateEnabled READ duplicateEnabled NOTIFY changed)
    Q_PROPERTY(bool selectModeEnabled READ selectModeEnabled NOTIFY changed)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY changed)
    Q_PROPERTY(bool completeEnabled READ completeEnabled NOTIFY changed)
    Q_PROPERTY(bool priorityEnabled READ priorityEnabled NOTIFY changed)
    Q_PROPERTY(bool deleteEnabled READ deleteEnabled NOTIFY changed)
    Q_PROPERTY(QString expandShortcut READ expandShortcutText CONSTANT)
    Q_PROPERTY(QString selectModeShortcut READ selectModeShortcutText CONSTANT)
    Q_PROPERTY(QString selectAllShortcut READ selectAllShortcutText CONSTANT)
    Q_PROPERTY(QString completeShortcut READ completeShortcutText CONSTANT)
    Q_PROPERTY(QString priorityShortcut READ priorityShortcutText CONSTANT)
    Q_PROPERTY(QString deleteShortcut READ deleteShortcutText CONSTANT)

public:
    using Command = MacTaskCommandTarget::Command;

    static inline const QString expandShortcut = QStringLiteral("Ctrl+Down");
    static inline const QString selectModeShortcut = QStringLiteral("Ctrl+Shift+S");
    static inline const QString selectAllShortcut = QStringLiteral("Ctrl+A");
    static inline const QString completeShortcut = QStringLiteral("Ctrl+Return");
    static inline const QString priorityShortcut = QStringLiteral("Ctrl+Shift+P");
    static inline const QString deleteShortcut = QStringLiteral("Ctrl+Delete");

    explicit MacTaskCommandItems(MacSession &session, QObject *parent = nullptr);

    QString expandTitle() const;
    QString renameTitle() const;
    QString duplicateTitle() const { return QStringLiteral("Duplicate Task…"); }
    QString selectModeTitle() const;
    QString selectAllTitle() const;
    QString completeTitle() const;
    QString priorityTitle() const;
    QString deleteTitle() const;

    bool isEnabled(Command command) const;
    bool expandEnabled() const { return isEnabled(Command::toggleExpanded); }
    bool renameEnabled() const { return isEnabled(Command::rename); }
    bool duplicateEnabled() const { return isEnabled(Command::duplicate); }
    bool selectModeEnabled() const { return isEnabled(Command::toggleSelectMode); }
    bool selectAllEnabled() const { return isEnabled(Command::selectAll); }
    bool completeEnabled() const { return isEnabled(Command::toggleComplete); }
    bool priorityEnabled() const { return isEnabled(Command::togglePriority); }
    bool deleteEnabled() const { return isEnabled(Command::requestDelete); }

    QString expandShortcutText() const { return expandShortcut; }
    QString selectModeShortcutText() const { return selectModeShortcut; }
    QString selectAllShortcutText() const { return selectAllShortcut; }
    QString completeShortcutText() const { return completeShortcut; }
    QString priorityShortcutText() const { return priorityShortcut; }
    QString deleteShortcutText() const { return deleteShortcut; }

    // Hands an enabled item's command to the page; a disabled one does nothing.
    void choose(Command command);
    // The same by the command's name ("toggleComplete"); an unknown name does nothing.
    Q_INVOKABLE void choose(const QString &command);

signals:
    void changed();

private:
    const MacTaskCommandTarget &target() const;
    bool isFallback() const;
    void followTarget();

    MacSession &m_session;
    QPointer<MacTaskCommandTarget> m_followed;
    QMetaObject::Connection m_targetChanged;
    QMetaObject::Connection m_targetDestroyed;
};
