#pragma once

#include "mac/taskrows/MacTaskCommand.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The bridge between the menu bar's Task menu and the task page on screen. The page owns one,
// keeps its counts and flags equal to its list, and registers it with the session; the menu
// reads it for its titles and enabled states and posts the chosen command into `pending`, which
// the page's receiver clears before performing it. The session compares targets by identity.
// GUI thread.
class MacTaskCommandTarget : public QObject {
    Q_OBJECT
    Q_PROPERTY(int selectionCount READ selectionCount WRITE setSelectionCount NOTIFY selectionCountChanged)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY rowCountChanged)
    Q_PROPERTY(
        bool primaryIsCompleted READ primaryIsCompleted WRITE setPrimaryIsCompleted NOTIFY primaryIsCompletedChanged)
    Q_PROPERTY(bool primaryIsPriority READ primaryIsPriority WRITE setPrimaryIsPriority NOTIFY primaryIsPriorityChanged)
    Q_PROPERTY(bool primaryIsExpanded READ primaryIsExpanded WRITE setPrimaryIsExpanded NOTIFY primaryIsExpandedChanged)
    Q_PROPERTY(bool isSelectMode READ isSelectMode WRITE setSelectMode NOTIFY isSelectModeChanged)
    Q_PROPERTY(
        bool supportsSelectMode READ supportsSelectMode WRITE setSupportsSelectMode NOTIFY supportsSelectModeChanged)
    // The raw name of the waiting command ("toggleComplete"), or empty when none waits.
    Q_PROPERTY(QString pending READ pendingName NOTIFY pendingChanged)

public:
    using QObject::QObject;

    // The one target nobody registers: the Task menu reads it while no page has registered one,
    // so every item is disabled. Lives for the whole process.
    static MacTaskCommandTarget &fallback();
    bool isFallback() const { return this == &fallback(); }

    int selectionCount() const { return m_selectionCount; }
    void setSelectionCount(int count);
    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    bool primaryIsCompleted() const { return m_primaryIsCompleted; }
    void setPrimaryIsCompleted(bool on);
    bool primaryIsPriority() const { return m_primaryIsPriority; }
    void setPrimaryIsPriority(bool on);
    bool primaryIsExpanded() const { return m_primaryIsExpanded; }
    void setPrimaryIsExpanded(bool on);
    bool isSelectMode() const { return m_isSelectMode; }
    void setSelectMode(bool on);
    bool supportsSelectMode() const { return m_supportsSelectMode; }
    void setSupportsSelectMode(bool on);

    const std::optional<MacTaskCommand> &pending() const { return m_pending; }
    void setPending(std::optional<MacTaskCommand> command);
    QString pendingName() const;

signals:
    void selectionCountChanged();
    void rowCountChanged();
    void primaryIsCompletedChanged();
    void primaryIsPriorityChanged();
    void primaryIsExpandedChanged();
    void isSelectModeChanged();
    void supportsSelectModeChanged();
    void pendingChanged();

private:
    int m_selectionCount = 0;
    int m_rowCount = 0;
    bool m_primaryIsCompleted = false;
    bool m_primaryIsPriority = false;
    bool m_primaryIsExpanded = false;
    bool m_isSelectMode = false;
    bool m_supportsSelectMode = true;
    std::optional<MacTaskCommand> m_pending;
};
