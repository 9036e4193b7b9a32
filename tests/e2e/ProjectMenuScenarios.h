#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// A project's sidebar menu end to end: a fresh team project of the demo organisation, renamed and
// deleted from its row's menu, each step checked against the backend and the sidebar.
//   project-menu-manager  the manager renames the project, cancels its deletion from the keyboard
//                         and deletes it
//   project-menu-member   a member may open the same items, and each refusal is explained
class ProjectMenuScenarios {
public:
    ProjectMenuScenarios(ZelvorMacApp &app, QQuickWindow *window);

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    int ofManager();
    int ofMember();

    QQuickItem *projectRow(const QUuid &project) const;
    QString rowTitle(const QUuid &project) const;
    // A right-click on the project's row, then a click on the item with the title.
    bool chooseFromMenu(const QUuid &project, const QString &item);
    bool rename(const QUuid &project, const QString &name);
    bool confirmDeletion(const QUuid &project);
    // Return leaves the deletion alert open and Escape cancels it; the project stays.
    bool keysNeverDelete(const QUuid &project);
    bool answer(const QString &alert, bool accept);
    bool expectRefusal(const QString &message);

    // A team project of the demo organisation shared by the manager and Theo.
    QUuid insertProject();
    void deleteProject(const QUuid &id);
    QString storedName(const QUuid &id);

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    const QString m_name;
};
