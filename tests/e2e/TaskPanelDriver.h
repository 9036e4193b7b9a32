#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>

// Works the task detail panel of the Tasks page as a user would: finds its items, scrolls them into
// sight, clicks until a click takes, edits its rows in place and types key by key.
class TaskPanelDriver {
public:
    explicit TaskPanelDriver(QQuickWindow *window);

    QQuickItem *panelItem(const QString &name) const;
    // Scrolls the page's list until the item is in sight.
    void reveal(QQuickItem *item);
    bool clickPanelItem(const QString &name, QQuickItem *within = nullptr);
    // Clicks the item until `done` holds.
    bool clickUntil(QQuickItem *item, const std::function<bool()> &done);
    // Opens the inline edit of a subtask, note or link row; its field, with the focus, or null.
    QQuickItem *openRowEdit(const QString &key);
    // Opens the inline edit, replaces its text and presses Return.
    bool editRow(const QString &key, const QString &text);
    void replaceFocusedText(const QString &text);
    // Key by key into the item with the focus.
    void typeText(const QString &text);
    // The entry of the task row's context menu.
    bool chooseFromTaskMenu(const QUuid &task, const QString &entry);
    QString toastText() const;

private:
    QQuickWindow *m_window;
};
