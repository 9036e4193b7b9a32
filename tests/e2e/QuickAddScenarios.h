#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickWindow>

#include <optional>

class ZelvorMacApp;

// Quick add end to end: the manager opens the composer from the File menu's shortcut and from
// `zelvor --add-selection`, types a title whose words pick a project, two people, a due date and
// a lane, adds the task, and finds it in its project and in the lane; the second task takes its
// due day from the due editor's month calendar.
//   quick-add
class QuickAddScenarios {
public:
    QuickAddScenarios(ZelvorMacApp &app, QQuickWindow *window);

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    bool typeAndPick(const QString &text, const QString &suggestion);
    bool submitAndWaitForClose();
    // Opens the due editor and its date field's calendar, clicks a day of this month and closes
    // the editor; the day picked, or none on failure.
    std::optional<QDate> pickDueDayFromCalendar();
    bool heldInStore(const QUuid &task, const QUuid &project, const QUuid &lane) const;
    std::optional<QUuid> storedTask(const QString &title, QString *notes = nullptr, QString *dueDate = nullptr) const;
    void removeTasks();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    const QString m_marker;
};
