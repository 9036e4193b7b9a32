#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// The Team Pipeline page in the real application, signed in as the demo manager, on cards this
// run adds to Ren's lane and to the manager's own: a lane reordered with the keyboard and by
// dragging a grip, a card expanded with its presence section and a note added in its task detail
// panel, a task marked as being worked on and one taken out of a lane, each checked against what
// the backend holds.
//   pipeline-board
class PipelineScenarios {
public:
    PipelineScenarios(ZelvorMacApp &app, QQuickWindow *window);

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    int board();
    bool openPipeline();
    // Opens the new-note row of the expanded card's panel in the lane, types the note and Return.
    bool addNoteInPanel(QQuickItem *lane, const QUuid &task, const QString &note);
    // Scrolls the lane's list until the item is in sight.
    void revealInLane(QQuickItem *lane, QQuickItem *item);
    // Scrolls the board to the person's lane and answers its column once it is made.
    QQuickItem *laneColumn(const QUuid &person);
    QQuickItem *shownIn(QQuickItem *root, const QString &name) const;
    QObject *page() const;
    QUuid insertRankedTask(const QString &suffix, const QUuid &person, double position);
    // The person's ranked tasks of this run, in the backend's order.
    QList<QUuid> storedOrder(const QUuid &person, const QList<QUuid> &tasks);
    bool storedWorking(const QUuid &task, const QUuid &person);
    QString storedNotes(const QUuid &task);
    void removeMarkedTasks();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    QString m_name;
};
