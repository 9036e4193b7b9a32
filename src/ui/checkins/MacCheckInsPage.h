/*
 * Declares the object the Check-ins view binds to. It exposes read-only properties computed from
 * the owned MacCheckInsModel, a writable draft, three list models and the invokable actions. Each
 * property is tied to one of four signals. contentChanged covers the load state, the day and the
 * texts; draftChanged covers the draft, canSubmit and isSubmitting; errorChanged covers the toast;
 * deleteChanged covers the confirmation. One signal stands for a whole group, so whatever changes
 * any member must emit that group's signal. The page is built from a Parts bundle that hands it
 * ownership of the model.
 */
#pragma once

#include "platform/foundation/CalendarContext.h"
#include "ui/checkins/MacCheckInRosterModel.h"
#include "ui/checkins/MacCheckInRowsModel.h"
#include "viewmodels/checkins/MacCheckInsModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

// These types appear only behind pointers here, so declaring them keeps their headers out of every
// file that includes this one.
class MacDataStore;
class MacShellSession;
class MacStoreRevisionHydrator;

// The Check-ins page behind its view: its model kept current from the store, which body shows,
// the rosters and the check-in rows, every title and message of today against a past day, the
// composer's draft, prompt and button, the day header's state, the delete confirmation and the
// error toast; and the view's one entry point for each action. GUI thread.
class MacCheckInsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacCheckInRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(MacCheckInRosterModel *notCheckedIn READ notCheckedIn CONSTANT)
    Q_PROPERTY(MacCheckInRosterModel *checkedIn READ checkedIn CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage NOTIFY contentChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY contentChanged)
    Q_PROPERTY(bool showsPageNote READ showsPageNote NOTIFY contentChanged)
    Q_PROPERTY(QString pageNote READ pageNote NOTIFY contentChanged)
    Q_PROPERTY(QString notCheckedInTitle READ notCheckedInTitle NOTIFY contentChanged)
    Q_PROPERTY(QString checkedInTitle READ checkedInTitle NOTIFY contentChanged)
    Q_PROPERTY(bool hasEntries READ hasEntries NOTIFY contentChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY contentChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool isToday READ isToday NOTIFY contentChanged)
    Q_PROPERTY(bool canGoNext READ isPastDay NOTIFY contentChanged)
    Q_PROPERTY(QDateTime viewedDay READ viewedDay NOTIFY contentChanged)
    Q_PROPERTY(QDateTime latestDay READ latestDay NOTIFY contentChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY contentChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY contentChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY draftChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY draftChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)

public:
    // Everything the constructor takes, moved in whole. The model is owned and moves into m_model,
    // while store and session are plain pointers that stay null unless set.
    // MacCheckInsPageHost::open sets session only when its shell is a MacShellController.
    struct Parts {
        QUuid userId;
        std::unique_ptr<MacCheckInsModel> model;
        MacDataStore *store = nullptr;
        MacShellSession *session = nullptr;
    };

    // Takes Parts by value, so the caller must move the unique_ptr model in.
    explicit MacCheckInsPage(Parts parts, QObject *parent = nullptr);
    // Declared out of line so the unique_ptr to MacStoreRevisionHydrator is destroyed where that
    // type is complete.
    ~MacCheckInsPage() override;

    // Dereferences m_model without a check, as do the inline getters below. Parts must therefore
    // have carried a non-null model.
    MacCheckInsModel &model() const { return *m_model; }
    // These three are declared CONSTANT, so each must stay the same object for the page's whole
    // life.
    MacCheckInRowsModel *rows() const { return m_rows; }
    MacCheckInRosterModel *notCheckedIn() const { return m_notCheckedIn; }
    MacCheckInRosterModel *checkedIn() const { return m_checkedIn; }

    QString content() const;
    QString unavailableMessage() const;
    QString failureMessage() const { return m_model->loadState().message; }
    bool showsPageNote() const;
    // No note reads as an empty string; showsPageNote decides separately whether the note is
    // shown.
    QString pageNote() const { return m_model->pageNote().value_or(QString()); }
    QString notCheckedInTitle() const;
    QString checkedInTitle() const;
    bool hasEntries() const { return !m_model->entries().isEmpty(); }
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString subtitle() const;
    bool isToday() const { return m_model->isViewingToday(); }
    // Backs canGoNext. For example, viewing yesterday gives true, while viewing today gives false
    // because viewedDay equals startOfToday.
    bool isPastDay() const { return m_model->viewedDay() < m_model->startOfToday(); }
    QDateTime viewedDay() const;
    QDateTime latestDay() const;
    const QString &draft() const { return m_draft; }
    void setDraft(const QString &draft);
    QString prompt() const;
    QString submitLabel() const;
    // canSubmit and isSubmitting notify through draftChanged, not contentChanged, so a change in
    // the submitting state has to emit draftChanged for the button to follow.
    bool canSubmit() const;
    bool isSubmitting() const { return m_model->isSubmitting(); }
    QString errorMessage() const { return m_model->errorMessage().value_or(QString()); }
    // True whenever a message is held, even an empty one.
    bool hasError() const { return m_model->errorMessage().has_value(); }
    // The confirmation is up exactly while m_deleteTarget holds a check-in, so any code that sets
    // or clears it must emit deleteChanged.
    bool isDeleteConfirmPresented() const { return m_deleteTarget.has_value(); }
    QString deleteMessage() const;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void refresh();
    // Posts the draft as typed; it is emptied once the post went through.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void showToday();
    Q_INVOKABLE void showPreviousDay();
    Q_INVOKABLE void showNextDay();
    Q_INVOKABLE void pickDay(const QDateTime &day);
    Q_INVOKABLE void requestDelete(const QString &checkInId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

signals:
    void contentChanged();
    void draftChanged();
    void errorChanged();
    void deleteChanged();
    // Another day is on screen: the view starts it from the top.
    void dayChanged();

private:
    // The viewed day as a QDate, the type the check_ins_page_texts helpers take for a day.
    QDate viewedDate() const;
    const CalendarContext &calendar() const;
    void showRows();
    // Takes the text by value because a coroutine keeps its parameters in its frame. The text thus
    // outlives each suspension, whatever happens to m_draft meanwhile.
    QCoro::Task<> post(QString text);
    void logMount() const;

    QUuid m_userId;
    std::unique_ptr<MacCheckInsModel> m_model;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    MacCheckInRowsModel *m_rows;
    MacCheckInRosterModel *m_notCheckedIn;
    MacCheckInRosterModel *m_checkedIn;
    QString m_draft;
    // Holds its own copy of the check-in, so deleteMessage can name the author and count
    // follow-ups from this value alone.
    std::optional<CheckIn> m_deleteTarget;
};
