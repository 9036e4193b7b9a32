#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// My Home end to end, as the demo manager:
//   my-home  a personal task is completed from its row and reopened from the completed list, and
//            a personal project is created through its sheet and deleted after the confirmation,
//            each checked against what the backend holds
class HomeScenarios {
public:
    HomeScenarios(ZelvorMacApp &app, QQuickWindow *window);
    ~HomeScenarios();

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    int completeAndReopen();
    int createAndDelete();
    QQuickItem *shownInList(const QString &name);
    bool storedCompletion(bool completed) const;
    void cleanUp();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    const QString m_name;
    QUuid m_task;
};
