#pragma once

#include <QtCore/QObject>

#include <optional>

// The page object that answers the Task menu while it has it. The page keeps the counts and
// flags equal to its list; the menu reads them for its titles and enabled states and writes the
// chosen command into `pending`, which the page clears and then performs. The session compares
// targets by identity; the menu's items come from the page that takes it.
class MacTaskCommandTarget : public QObject {
    Q_OBJECT
    Q_PROPERTY(int selectionCount READ selectionCount WRITE setSelectionCount NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY changed)
    Q_PROPERTY(bool primaryIsCompleted READ primaryIsCompleted WRITE setPrimaryIsCompleted NOTIFY changed)
    Q_PROPERTY(bool primaryIsPriority READ primaryIsPriority WRITE setPrimaryIsPriority NOTIFY changed)
    Q_PROPERTY(bool primaryIsExpanded READ primaryIsExpanded WRITE setPrimaryIsExpanded NOTIFY changed)
    Q_PROPERTY(bool isSelectMode READ isSelectMode WRITE setIsSelectMode NOTIFY changed)
    Q_PROPERTY(bool supportsSelectMode READ supportsSelectMode WRITE setSupportsSelectMode NOTIFY changed)

public:
    // The Task menu's commands, in menu order.
    enum class Command {
        toggleExpanded,
        rename,
        duplicate,
        toggleSelectMode,
        selectAll,
        toggleComplete,
        togglePriority,
        requestDelete,
    };
    Q_ENUM(Command)

    using QObject::QObject;

    // Stands in for the registered target while no page has the menu; nobody writes it.
    static MacTaskCommandTarget &fallback()
    {
        static auto *target = new MacTaskCommandTarget;
        return *target;
    }

    int selectionCount() const { return m_selectionCount; }
    int rowCount() const { return m_rowCount; }
    bool primaryIsCompleted() const { return m_primaryIsCompleted; }
    bool primaryIsPriority() const { return m_primaryIsPriority; }
    bool primaryIsExpanded() const { return m_primaryIsExpanded; }
    bool isSelectMode() const { return m_isSelectMode; }
    bool supportsSelectMode() const { return m_supportsSelectMode; }
    std::optional<Command> pending() const { return m_pending; }

    void setSelectionCount(int count) { update(m_selectionCount, count); }
    void setRowCount(int count) { update(m_rowCount, count); }
    void setPrimaryIsCompleted(bool value) { update(m_primaryIsCompleted, value); }
    void setPrimaryIsPriority(bool value) { update(m_primaryIsPriority, value); }
    void setPrimaryIsExpanded(bool value) { update(m_primaryIsExpanded, value); }
    void setIsSelectMode(bool value) { update(m_isSelectMode, value); }
    void setSupportsSelectMode(bool value) { update(m_supportsSelectMode, value); }
    void setPending(std::optional<Command> command)
    {
        if (m_pending == command)
            return;
        m_pending = command;
        emit pendingChanged();
    }

signals:
    void changed();
    void pendingChanged();

private:
    template <typename Value>
    void update(Value &field, Value value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

    int m_selectionCount = 0;
    int m_rowCount = 0;
    bool m_primaryIsCompleted = false;
    bool m_primaryIsPriority = false;
    bool m_primaryIsExpanded = false;
    bool m_isSelectMode = false;
    bool m_supportsSelectMode = true;
    std::optional<Command> m_pending;
};
