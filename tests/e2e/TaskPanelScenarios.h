#pragma once

#include "platform/foundation/Json.h"

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>

class ZelvorMacApp;

// The task detail panel end to end: the real application, signed in, opens a fresh task of the
// demo workspace on the Tasks page and works in its panel; every step is checked against what the
// backend then holds.
//   task-panel-content   the title, a subtask, a note and a link edited
//   task-panel-refused   a member's edit the backend refuses is undone and explained
//   task-panel-schedule  a due date and a repeat set in the editor, a status update posted
//   task-panel-files     an image and a text file attached, previewed and removed; the task deleted
class TaskPanelScenarios {
public:
    TaskPanelScenarios(ZelvorMacApp &app, QQuickWindow *window);
    ~TaskPanelScenarios();

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    int content();
    int refused();
    int schedule();
    int files();

    // A fresh task of `project`, assigned to `assignee`, with two subtasks, a note and a link.
    QUuid insertTask(const QUuid &project, const QUuid &assignee);
    // A team project of m_organization.
    QUuid insertProject(const QList<QUuid> &members);
    Json storedTask() const;
    Json storedRows(const QString &table) const;

    bool signInAs(const QString &role);
    // The Tasks page with the task expanded and its panel drawn.
    bool openPanel();
    QQuickItem *panelItem(const QString &name) const;
    // Scrolls the page's list until the item is in sight.
    void reveal(QQuickItem *item);
    bool clickPanelItem(const QString &name, QQuickItem *within = nullptr);
    // Clicks the item until `done` holds.
    bool clickUntil(QQuickItem *item, const std::function<bool()> &done);
    // Opens the inline edit of a subtask, note or link row, replaces its text and presses Return.
    bool editRow(const QString &key, const QString &text);
    void replaceFocusedText(const QString &text);
    // Key by key into the item with the focus.
    void typeText(const QString &text);
    bool chooseFromTaskMenu(const QString &entry);
    QString toastText() const;

    int failed(const QString &reason) const;
    void cleanUp();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    QUuid m_taskId;
    QUuid m_projectId;
    // The other organisation of the refusal scenario.
    QString m_organization;
    const QString m_marker;
};
