#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// The project page end to end: the manager opens a fresh project from the sidebar and works on its
// page; every step is checked against what the backend then holds.
//   project-page   collapse the tasks section, note edits made quickly one after the other (a
//                  deleted note stays deleted), a link removed, a comment posted, a milestone
//                  added with a due date through its composer and completed, and a bulk
//                  completion that includes a completed task (it stays completed)
class ProjectPageScenarios {
public:
    ProjectPageScenarios(ZelvorMacApp &app, QQuickWindow *window);
    ~ProjectPageScenarios();

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    QUuid insertProject();
    QUuid insertTask(const QString &title, bool completed);
    QObject *page() const;
    bool invoke(QObject *target, const char *method, QGenericArgument argument = QGenericArgument()) const;
    QString storedText(const QString &table, const QString &column, const QString &filterColumn, const QUuid &id) const;
    int scenario();
    void cleanUp();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    QString m_name;
    QUuid m_project;
};
