/*
 * Declares the calendar page's properties for the view, the Parts bundle the caller fills to build
 * it, and the state it keeps between calls. Its properties notify through six signals grouped by
 * what changes: navigation, content, composer, delete, toast and panel. The view models, scope
 * model, write queue and composer are owned through unique_ptr; the store and session are watched
 * through QPointer; the grids, menu and panel are QObject children. Everything runs on the GUI
 * thread.
 */
#pragma once

#include "models/CalendarItem.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "ui/calendar/MacCalendarComposeRequest.h"
#include "viewmodels/calendar/MacCalendarOccurrence.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtGui/QColor>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

// moc needs the full types behind the forward-declared pointer properties; these includes give
// them to moc only.
Q_MOC_INCLUDE("ui/calendar/MacCalendarComposerState.h")
Q_MOC_INCLUDE("ui/calendar/MacCalendarEntryMenu.h")
Q_MOC_INCLUDE("ui/calendar/MacCalendarItemPanelPresenter.h")
Q_MOC_INCLUDE("ui/calendar/MacCalendarMonthGridModel.h")
Q_MOC_INCLUDE("ui/calendar/MacCalendarTimeGridModel.h")

class MacCalendarComposerState;
class MacCalendarEntryMenu;
class MacCalendarItemPanelPresenter;
class MacCalendarModel;
class MacCalendarMonthGridModel;
class MacCalendarTimeGridModel;
class MacDataStore;
class MacDayClock;
class MacShellSession;
class TeamCalendarWriteQueue;

namespace zelvor::async {
class SingleShotTimer;
class TimerSource;
} // namespace zelvor::async

// The Team Calendar page: its three models (the events and their writes, the tasks of the task
// panel, the scope and visible days), the grid of the scope, the side panel of the event or task
// in focus, the new-event sheet, the delete confirmation, the toasts, the toolbar's state and the
// reveal of an event a notification points at. GUI thread.
class MacCalendarView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString windowTitle READ windowTitle CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY navigationChanged)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY contentChanged)
    Q_PROPERTY(QString scope READ scope NOTIFY navigationChanged)
    Q_PROPERTY(bool showsTodayButton READ showsTodayButton NOTIFY navigationChanged)
    Q_PROPERTY(QString previousHelp READ previousHelp NOTIFY navigationChanged)
    Q_PROPERTY(QString nextHelp READ nextHelp NOTIFY navigationChanged)
    Q_PROPERTY(MacCalendarTimeGridModel *timeGrid READ timeGrid CONSTANT)
    Q_PROPERTY(MacCalendarMonthGridModel *monthGrid READ monthGrid CONSTANT)
    Q_PROPERTY(MacCalendarEntryMenu *entryMenu READ entryMenu CONSTANT)
    Q_PROPERTY(MacCalendarItemPanelPresenter *itemPanel READ itemPanel CONSTANT)
    Q_PROPERTY(MacCalendarComposerState *composer READ composer NOTIFY composerChanged)
    Q_PROPERTY(QString composeId READ composeId NOTIFY composerChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY toastChanged)
    Q_PROPERTY(QString panel READ panel NOTIFY panelChanged)
    Q_PROPERTY(QObject *tasksModel READ tasksModelObject CONSTANT)
    Q_PROPERTY(QString focusedTaskId READ focusedTaskIdText NOTIFY panelChanged)
    Q_PROPERTY(QString taskTitle READ taskTitle NOTIFY panelChanged)
    Q_PROPERTY(QString taskContextTitle READ taskContextTitle NOTIFY panelChanged)
    Q_PROPERTY(QString taskProjectName READ taskProjectName NOTIFY panelChanged)
    Q_PROPERTY(QString taskProjectLineLabel READ taskProjectLineLabel NOTIFY panelChanged)
    Q_PROPERTY(QColor taskStripeLight READ taskStripeLight NOTIFY panelChanged)
    Q_PROPERTY(QColor taskStripeDark READ taskStripeDark NOTIFY panelChanged)

public:
    // Taken by value and moved from; the page owns both view models afterwards.
    struct Parts {
        QUuid userId;
        std::unique_ptr<TeamCalendarViewModel> viewModel;
        std::unique_ptr<TasksViewModel> tasks;
        // Dereferenced by the constructor, so it must be set.
        MacDayClock *dayClock = nullptr;
        // Its revision re-reads both view models. None in component tests.
        MacDataStore *store = nullptr;
        // Refresh requests and notification reveals; none in component tests.
        MacShellSession *session = nullptr;
        // Passed on to the item panel, the entry menu, the composer and the task project line.
        std::optional<QList<SidebarSection>> sidebarSections;
        // Shared, not owned. Without it, task error toasts never clear on their own.
        std::shared_ptr<zelvor::async::TimerSource> timers;
    };

    // A task error toast clears three seconds after it was shown, unless a newer message has
    // replaced it.
    static constexpr std::chrono::seconds toastDuration{3};

    // Wires all signals and shows any item already in focus.
    explicit MacCalendarView(Parts parts, QObject *parent = nullptr);
    ~MacCalendarView() override;

    // References into owned objects; valid only while the page lives.
    TeamCalendarViewModel &viewModel() const { return *m_viewModel; }
    MacCalendarModel &calendarModel() const { return *m_model; }
    TasksViewModel *tasks() const { return m_tasks.get(); }
    TeamCalendarWriteQueue &writes() const { return *m_writes; }

    static QString windowTitle();
    QString subtitle() const;
    // "progress", "error" or "grid".
    QString content() const;
    QString errorMessage() const;
    QString scope() const;
    bool showsTodayButton() const;
    QString previousHelp() const;
    QString nextHelp() const;
    MacCalendarTimeGridModel *timeGrid() const { return m_timeGrid; }
    MacCalendarMonthGridModel *monthGrid() const { return m_monthGrid; }
    MacCalendarEntryMenu *entryMenu() const { return m_entryMenu; }
    MacCalendarItemPanelPresenter *itemPanel() const { return m_itemPanel; }
    MacCalendarComposerState *composer() const { return m_composer.get(); }
    // Empty when no composer request is held.
    QString composeId() const { return m_composeRequest ? m_composeRequest->id() : QString(); }
    const std::optional<MacCalendarComposeRequest> &composeRequest() const { return m_composeRequest; }
    bool isDeleteConfirmPresented() const { return m_isDeleteConfirmPresented; }
    QString deleteMessage() const;
    QString toastMessage() const;
    // "event", "task" or "none".
    QString panel() const;
    QObject *tasksModelObject() const;
    // Set only through openTask, openOccurrence or closeTaskPanel, and dropped when the task
    // leaves the loaded groups.
    const std::optional<QUuid> &focusedTaskId() const { return m_focusedTaskId; }
    QString focusedTaskIdText() const;
    std::optional<TaskItem> focusedTask() const;
    QString taskTitle() const;
    QString taskContextTitle() const;
    QString taskProjectName() const;
    QString taskProjectLineLabel() const;
    QColor taskStripeLight() const;
    QColor taskStripeDark() const;

    // Also pushes the sections to the item panel and makes the task panel re-read its context
    // line.
    void setSidebarSections(std::optional<QList<SidebarSection>> sections);

    // Toolbar.
    Q_INVOKABLE void chooseScope(const QString &scope);
    Q_INVOKABLE void showToday();
    Q_INVOKABLE void step(int count);
    Q_INVOKABLE void newEvent();
    Q_INVOKABLE void refresh();

    // Grids.
    Q_INVOKABLE void openOccurrence(const QString &occurrenceId);
    // Also reached from the entry menu's open request.
    void openOccurrence(const MacCalendarOccurrence &occurrence);
    Q_INVOKABLE void openDay(const QDateTime &day);
    Q_INVOKABLE void addOn(const QDateTime &day);
    Q_INVOKABLE void addAt(const QDateTime &day, int hour);
    // Prepares the menu for the occurrence; false when the id is unknown.
    Q_INVOKABLE bool prepareEntryMenu(const QString &occurrenceId);

    // Sheets, panels and toasts.
    Q_INVOKABLE void closeComposer();
    Q_INVOKABLE void requestFocusedDeletion();
    void requestDeletion(const CalendarItem &item);
    Q_INVOKABLE void cancelDeletion();
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void closeEventPanel();
    Q_INVOKABLE void closeTaskPanel();
    // Clears the event focus so the task panel takes over.
    void openTask(const QUuid &taskId);
    Q_INVOKABLE void showTaskMutationError(const QString &message);

    // Loads what the store does not hold yet and reveals a waiting notification.
    QCoro::Task<> mount();
    QCoro::Task<> refreshCalendar();
    void revealPendingNotification();

signals:
    // Also emitted for a new day, through the layout rebuild.
    void navigationChanged();
    void contentChanged();
    void composerChanged();
    void deleteChanged();
    void toastChanged();
    void panelChanged();

private:
    void wire();
    void layoutChanged();
    void entriesChanged();
    void followTaskGroups();
    void followTaskLoadState();
    void setComposeRequest(std::optional<MacCalendarComposeRequest> request);
    void showItemPanel();
    void setFocusedTaskId(std::optional<QUuid> id);
    QCoro::Task<> deleteEvent(CalendarItem item);
    // Strips a month piece's "@" suffix before the lookup.
    std::optional<MacCalendarOccurrence> occurrenceById(const QString &id) const;

    QUuid m_userId;
    std::unique_ptr<TeamCalendarViewModel> m_viewModel;
    std::unique_ptr<TasksViewModel> m_tasks;
    // Built over the day clock; owns the scope, focused date and layout.
    std::unique_ptr<MacCalendarModel> m_model;
    // Declared after m_viewModel, which it is built over.
    std::unique_ptr<TeamCalendarWriteQueue> m_writes;
    // Null once the store is destroyed.
    QPointer<MacDataStore> m_store;
    QPointer<MacShellSession> m_session;
    std::optional<QList<SidebarSection>> m_sections;
    // Used only to create toast timers.
    std::shared_ptr<zelvor::async::TimerSource> m_timers;
    // QObject children of the page, deleted with it.
    MacCalendarTimeGridModel *m_timeGrid;
    MacCalendarMonthGridModel *m_monthGrid;
    MacCalendarEntryMenu *m_entryMenu;
    MacCalendarItemPanelPresenter *m_itemPanel;
    // Rebuilt on each layout change from the all-day, timed and month lists; an occurrence listed
    // more than once keeps its last insert.
    QHash<QString, MacCalendarOccurrence> m_occurrences;
    std::optional<MacCalendarComposeRequest> m_composeRequest;
    // Set exactly when m_composeRequest holds a request, because setComposeRequest rebuilds or
    // clears both together.
    std::unique_ptr<MacCalendarComposerState> m_composer;
    // Set and cleared together with m_isDeleteConfirmPresented.
    std::optional<CalendarItem> m_deleteTarget;
    bool m_isDeleteConfirmPresented = false;
    std::optional<QUuid> m_focusedTaskId;
    // While set, it is the toast text, ahead of the view model's error.
    std::optional<QString> m_taskMutationError;
    // One per message shown; each clears only its own message.
    std::vector<std::unique_ptr<zelvor::async::SingleShotTimer>> m_toastTimers;
};
