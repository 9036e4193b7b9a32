#pragma once

#include "TaskPanelDriver.h"

#include "platform/foundation/Json.h"

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

class TaskDetailViewModel;
class ZelvorMacApp;

// The task detail panel end to end: the real application, signed in, opens a fresh task of the
// demo workspace on the Tasks page and works in its panel; every step is checked against what the
// backend then holds.
//   task-panel-content   the title, a subtask, a note and a link edited
//   task-panel-refused   a member's edit the backend refuses is undone and explained
//   task-panel-schedule  a due date and a repeat set in the editor, a status update posted
//   task-panel-files     an image and a text file attached, previewed and removed; the task deleted
//   task-panel-live      another member's rename and new subtask arrive in the open panel, beside a
//                        note still being edited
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
    int live();

    // A fresh task of `project`, assigned to `assignee`, with two subtasks, a note and a link.
    QUuid insertTask(const QUuid &project, const QUuid &assignee);
    // A team project of m_organization.
    QUuid insertProject(const QList<QUuid> &members);
    Json storedTask() const;
    // The open panel's view model, through its attachments card.
    TaskDetailViewModel *panelModel() const;
    // The panel lists `count` attachments and is neither uploading nor removing one.
    bool attachmentsListed(int count) const;
    bool previewPreparing(const QString &attachmentId) const;
    Json storedRows(const QString &table) const;

    bool signInAs(const QString &role);
    // The Tasks page with the task expanded and its panel drawn.
    bool openPanel();

    int failed(const QString &reason) const;
    void cleanUp();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    TaskPanelDriver m_panel;
    QUuid m_taskId;
    QUuid m_projectId;
    // The other organisation of the refusal scenario.
    QString m_organization;
    const QString m_marker;
};
