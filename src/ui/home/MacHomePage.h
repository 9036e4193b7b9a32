#pragma once

#include "ui/home/MacHomeListModel.h"
#include "ui/home/MacHomeViewState.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/home/MacHomeModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class MacDataStore;
class MacHomeProjectCreator;
class MacDayClock;
class MacShellSession;
class MacStoreRevisionHydrator;

// My Home behind its view: the model kept current from the store and the day clock, the list of
// its sections, the state the view shows, the header's greeting, date and counts, the creation
// sheet guard, the delete confirmation, the tracker hover and the error toast, and the view's
// one entry point for every action. GUI thread.
class MacHomePage : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacHomeListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY contentChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY contentChanged)
    Q_PROPERTY(int openTaskCount READ openTaskCount NOTIFY contentChanged)
    Q_PROPERTY(QString taskNoun READ taskNoun NOTIFY contentChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY headerChanged)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY headerChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool hasSheet READ hasSheet NOTIFY sheetChanged)
    Q_PROPERTY(bool isProjectSheetPresented READ isProjectSheetPresented NOTIFY sheetChanged)
    // The list animates its rows: only while the completed band's toggle moves them.
    Q_PROPERTY(bool animatesRows READ animatesRows NOTIFY animatesRowsChanged)
    // What the page's personal project sheet creates through: this page's model.
    Q_PROPERTY(QObject *projectCreator READ projectCreator CONSTANT)
    // The model the detail panel of an expanded task reads and writes through.
    Q_PROPERTY(QObject *tasksModel READ tasksModel CONSTANT)

public:
    struct Parts {
        QUuid userId;
        std::unique_ptr<MacHomeModel> model;
        MacDataStore *store = nullptr;
        MacShellSession *session = nullptr;
        MacDayClock *dayClock = nullptr;
    };
    // The sheet the page asked the window for: a task composer locked to a personal project, or
    // the new personal project sheet.
    struct CreationSheet {
        enum class Kind { task, project };
        Kind kind = Kind::project;
        QUuid id;
        std::optional<QUuid> projectId;
        QString label;
    };

    explicit MacHomePage(Parts parts, QObject *parent = nullptr);
    ~MacHomePage() override;

    MacHomeModel &model() const { return *m_model; }
    MacHomeListModel *rows() const { return m_rows; }
    const MacHomeViewState &viewState() const { return m_view; }
    const std::optional<CreationSheet> &creationSheet() const { return m_creationSheet; }
    QString content() const;
    QString errorText() const;
    QString countLine() const;
    int openTaskCount() const;
    QString taskNoun() const;
    QString greeting() const;
    QString dateLine() const;
    bool isDeleteConfirmPresented() const { return m_pendingDeletion.has_value(); }
    QString deleteTitle() const;
    QString deleteMessage() const;
    const QString &status() const { return m_toast.message(); }
    bool hasSheet() const { return m_creationSheet.has_value(); }
    bool isProjectSheetPresented() const
    {
        return m_creationSheet && m_creationSheet->kind == CreationSheet::Kind::project;
    }
    bool animatesRows() const { return m_animatesRows; }
    QObject *projectCreator() const;
    QObject *tasksModel() const { return m_model.get(); }
    // The current moment as the day clock sees it.
    Timestamp now() const;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void refresh();
    // "addTask" or "addProject", from a band's add button or an empty section's button.
    Q_INVOKABLE void perform(const QString &action);
    Q_INVOKABLE void requestPersonalTask();
    Q_INVOKABLE void presentPersonalProjectSheet();
    Q_INVOKABLE void presentProjectTaskSheet(const QString &projectId);
    // The window closed the sheet the page asked for.
    Q_INVOKABLE void sheetDismissed();
    Q_INVOKABLE void requestProjectDeletion(const QString &projectId);
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void cancelDeletion();
    Q_INVOKABLE void toggleShowCompleted();
    // `motionMillis`: how long the view's row motion lasts; the rows it shows or hides animate
    // for twice that long, so that a fade started late still finishes. 0 moves them at once.
    Q_INVOKABLE void toggleCompletedExpanded(int motionMillis = 0);
    Q_INVOKABLE void toggleExpanded(const QString &taskId);
    Q_INVOKABLE void toggleComplete(const QString &taskId);
    Q_INVOKABLE void togglePriority(const QString &taskId);
    Q_INVOKABLE void addOne(const QString &trackerId);
    Q_INVOKABLE void removeOne(const QString &trackerId);
    Q_INVOKABLE void resetPeriod(const QString &trackerId);
    Q_INVOKABLE void setTrackerHover(bool inside, const QString &trackerId);
    // Shows the message in the toast for a few seconds; a newer message keeps its own time.
    Q_INVOKABLE void showError(const QString &message);

signals:
    void contentChanged();
    void headerChanged();
    void deleteChanged();
    void statusChanged();
    void sheetChanged();
    void animatesRowsChanged();
    // The window should show the sheet: "task" with the project and its label, or "project".
    void sheetRequested(const QString &kind, const QString &projectId, const QString &label);

private:
    void showRows();
    void setViewState(MacHomeViewState state);
    void setAnimatesRows(bool animates);
    void presentTaskComposer(const QUuid &projectId, const QString &label);
    void countTracker(const QString &trackerId, MacHomeModel::TrackerStep step);
    void handleLoadStateChange();
    void logMount() const;
    QCoro::Task<> prepareAndPresentPersonalTask();
    QCoro::Task<> deleteProject(QUuid projectId);

    QUuid m_userId;
    std::unique_ptr<MacHomeModel> m_model;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    QPointer<MacDayClock> m_dayClock;
    MacHomeListModel *m_rows;
    MacHomeProjectCreator *m_projectCreator;
    MacTasksPageToast m_toast;
    MacHomeViewState m_view;
    std::optional<CreationSheet> m_creationSheet;
    std::optional<Project> m_pendingDeletion;
    QTimer m_rowMotion;
    bool m_animatesRows = false;
};
