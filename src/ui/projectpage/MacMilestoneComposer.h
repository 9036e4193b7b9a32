#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "ui/projectpage/MacMilestoneDatePicker.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The milestones card's composer: a title and either a due date or a completed date, each picked
// on the same calendar popover as a milestone's date line. Drafting one date hides the other's
// button until it is cleared, so a new milestone never gets both. "Add" hands on the trimmed
// title, the due date as picked and the completed date at noon of its day, then closes the
// composer; "Cancel" (and collapsing the card) closes it without adding. It also holds the card's
// inline rename: adding and renaming exclude each other, and only Return, Escape, starting to add,
// a rename elsewhere or collapsing the card end a rename. GUI thread.
class MacMilestoneComposer final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY changed)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool showsDueDatePicker READ showsDueDatePicker NOTIFY changed)
    Q_PROPERTY(bool showsCompletedDatePicker READ showsCompletedDatePicker NOTIFY changed)
    Q_PROPERTY(QString dueDateLabel READ dueDateLabel NOTIFY changed)
    Q_PROPERTY(QString completedDateLabel READ completedDateLabel NOTIFY changed)
    Q_PROPERTY(bool isDueDateOpen READ isDueDateOpen NOTIFY changed)
    Q_PROPERTY(bool isCompletedDateOpen READ isCompletedDateOpen NOTIFY changed)
    Q_PROPERTY(MacMilestoneDatePicker *datePicker READ datePicker CONSTANT)
    // The id text of the milestone whose title is being edited, or empty.
    Q_PROPERTY(QString renamingId READ renamingId NOTIFY changed)
    Q_PROPERTY(QString renameDraft READ renameDraft WRITE setRenameDraft NOTIFY changed)

public:
    // What the popover's answers are for: the due date or the completed date of the draft.
    static inline const QString dueDateKey = QStringLiteral("composer.due");
    static inline const QString completedDateKey = QStringLiteral("composer.completed");

    explicit MacMilestoneComposer(CalendarContext calendar, QObject *parent = nullptr);

    bool isAdding() const { return m_isAdding; }
    const QString &draft() const { return m_draft; }
    void setDraft(const QString &draft);
    bool canAdd() const { return !m_draft.trimmed().isEmpty(); }
    bool showsDueDatePicker() const { return !m_completedDate; }
    bool showsCompletedDatePicker() const { return !m_dueDate; }
    QString dueDateLabel() const;
    QString completedDateLabel() const;
    // Which of the two buttons the popover hangs from while it is open.
    bool isDueDateOpen() const { return m_picker->isPresented() && m_picker->milestoneId() == dueDateKey; }
    bool isCompletedDateOpen() const { return m_picker->isPresented() && m_picker->milestoneId() == completedDateKey; }
    MacMilestoneDatePicker *datePicker() const { return m_picker; }

    const QString &renamingId() const { return m_renamingId; }
    const QString &renameDraft() const { return m_renameDraft; }
    void setRenameDraft(const QString &draft);

    // The plus button: an empty composer, whatever an earlier one left; an open rename is dropped.
    Q_INVOKABLE void startAdding();
    // "Cancel", after "Add", and when the card collapses.
    Q_INVOKABLE void reset();
    // "Add": a title that is not blank goes out with the drafted date; the composer closes either way.
    Q_INVOKABLE void submit();
    // Opens the popover on the drafted date (today without one); "Clear" only when one is drafted.
    Q_INVOKABLE void openDueDate();
    Q_INVOKABLE void openCompletedDate();

    // "Rename" in a row's menu: the composer hides (its draft kept until the next plus), the row's
    // title becomes an editor on it.
    Q_INVOKABLE void beginRename(const QString &milestoneId, const QString &title);
    // Return in the rename field: the text goes out exactly as typed, even empty or unchanged.
    Q_INVOKABLE void commitRename();
    // Escape in the rename field.
    Q_INVOKABLE void cancelRename();
    // The card collapsed: no composer and no rename survive it.
    void endEditing();

signals:
    void changed();
    void submitted(const QString &title, std::optional<Timestamp> dueDate, std::optional<Timestamp> completedAt);
    void renameSubmitted(const QString &milestoneId, const QString &title);

private:
    void takePick(const QString &key, std::optional<Timestamp> date);
    void clearRename();

    CalendarContext m_calendar;
    MacMilestoneDatePicker *m_picker;
    bool m_isAdding = false;
    QString m_draft;
    std::optional<Timestamp> m_dueDate;
    std::optional<Timestamp> m_completedDate;
    QString m_renamingId;
    QString m_renameDraft;
};
