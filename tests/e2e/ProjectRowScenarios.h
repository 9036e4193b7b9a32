#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// A project page's task rows end to end: the manager opens a fresh project from the sidebar and
// works on one task's row; every step is checked against what the backend then holds.
//   project-task-rows   a click opens the row's detail panel, where a note is edited in place;
//                       the row's context menu marks the task a priority
class ProjectRowScenarios {
public:
    ProjectRowScenarios(ZelvorMacApp &app, QQuickWindow *window);
    ~ProjectRowScenarios();

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    QUuid insertProject();
    QUuid insertTask(const QString &title);
    QString storedTask(const char *column) const;
    QQuickItem *taskRow() const;
    // Scrolls the page's list until the item is in sight.
    void reveal(QQuickItem *item);
    bool editNote(const QString &text);
    bool chooseFromRowMenu(const QString &entry);
    int scenario();
    void cleanUp();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    QString m_name;
    QUuid m_project;
    QUuid m_task;
};
