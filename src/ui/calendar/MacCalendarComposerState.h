#pragma once

#include "design/MacProjectPickerModel.h"
#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "services/domain/ProjectPickerGroup.h"
#include "ui/taskrows/MacQuickAddPeople.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include <QCoro/QCoroTask>

#include <optional>

class TeamCalendarViewModel;

// The new-event sheet's draft and rules: the title, notes, times, project and people being
// composed; start and end kept in order; the discard rule; and the create flow with the wire
// texts it writes. While a create is in flight the sheet cannot be dismissed, so a cancel cannot
// leave behind an event the user meant to throw away. GUI thread.
class MacCalendarComposerState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY draftChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY draftChanged)
    Q_PROPERTY(bool isAllDay READ isAllDay WRITE setAllDay NOTIFY draftChanged)
    Q_PROPERTY(QDate startDay READ startDay WRITE setStartDay NOTIFY draftChanged)
    Q_PROPERTY(QDate endDay READ endDay WRITE setEndDay NOTIFY draftChanged)
    Q_PROPERTY(QString startDayText READ startDayText NOTIFY draftChanged)
    Q_PROPERTY(QString endDayText READ endDayText NOTIFY draftChanged)
    Q_PROPERTY(int startMinutes READ startMinutes NOTIFY draftChanged)
    Q_PROPERTY(int endMinutes READ endMinutes NOTIFY draftChanged)
    Q_PROPERTY(int startSlot READ startSlot NOTIFY draftChanged)
    Q_PROPERTY(int endSlot READ endSlot NOTIFY draftChanged)
    Q_PROPERTY(QVariantList endSlots READ endSlots NOTIFY draftChanged)
    Q_PROPERTY(QStringList slotLabels READ slotLabels CONSTANT)
    Q_PROPERTY(QString whenSummary READ whenSummary NOTIFY draftChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY savingChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY draftChanged)
    Q_PROPERTY(bool canDismiss READ canDismiss NOTIFY savingChanged)
    Q_PROPERTY(bool isDiscardConfirmPresented READ isDiscardConfirmPresented NOTIFY discardConfirmChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString projectChipLabel READ projectChipLabel NOTIFY draftChanged)
    Q_PROPERTY(bool isProjectSet READ isProjectSet NOTIFY draftChanged)
    Q_PROPERTY(QString projectChipHelp READ projectChipHelp NOTIFY draftChanged)
    Q_PROPERTY(QString projectChipBadge READ projectChipBadge NOTIFY draftChanged)
    Q_PROPERTY(QString assigneeChipLabel READ assigneeChipLabel NOTIFY draftChanged)
    Q_PROPERTY(QString projectQuery READ projectQuery WRITE setProjectQuery NOTIFY projectPickerChanged)
    Q_PROPERTY(MacProjectPickerModel *projectRows READ projectRows CONSTANT)
    Q_PROPERTY(QString projectEmptyText READ projectEmptyText NOTIFY projectPickerChanged)
    Q_PROPERTY(double projectListHeight READ projectListHeight NOTIFY projectPickerChanged)
    Q_PROPERTY(QVariantList assigneeRows READ assigneeRows NOTIFY draftChanged)
    Q_PROPERTY(double assigneeListHeight READ assigneeListHeight NOTIFY draftChanged)

public:
    // The draft opens for `day` at `hour` (9 without one), two hours long, as a timed event.
    MacCalendarComposerState(TeamCalendarViewModel &viewModel, Timestamp day, std::optional<int> hour,
                             std::optional<QList<SidebarSection>> sections, QObject *parent = nullptr);

    static constexpr int slotCount = 48;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    bool isAllDay() const { return m_isAllDay; }
    void setAllDay(bool allDay);
    Timestamp start() const { return m_start; }
    Timestamp end() const { return m_end; }
    QDate startDay() const;
    QDate endDay() const;
    // The date pickers move only their own date and keep its time of day.
    void setStartDay(const QDate &day);
    void setEndDay(const QDate &day);
    // "Mar 5, 2026" in the user's locale.
    QString startDayText() const;
    QString endDayText() const;
    int startMinutes() const;
    int endMinutes() const;
    int startSlot() const;
    int endSlot() const;
    // The end is moved to an hour after the new start.
    Q_INVOKABLE void chooseStartMinutes(int minutes);
    // Ignored unless the end comes after the start.
    Q_INVOKABLE void chooseEndMinutes(int minutes);
    Q_INVOKABLE void chooseStartSlot(int slot) { chooseStartMinutes(slot * 30); }
    Q_INVOKABLE void chooseEndSlot(int slot) { chooseEndMinutes(slot * 30); }
    // Per slot of the "Ends" menu: { "text", "enabled" }.
    QVariantList endSlots() const;
    bool isEndSlotEnabled(int minutes) const;
    static QStringList slotLabels();
    QString whenSummary() const;

    const std::optional<QUuid> &projectId() const { return m_projectId; }
    void setProjectId(std::optional<QUuid> projectId);
    Q_INVOKABLE void chooseProject(const QString &projectId);
    std::optional<Project> selectedProject() const;
    std::optional<QString> externalOrganizationName() const;
    QString projectChipLabel() const;
    bool isProjectSet() const { return m_projectId.has_value(); }
    QString projectChipHelp() const;
    QString projectChipBadge() const { return externalOrganizationName().value_or(QString()); }
    QString projectQuery() const { return m_projectQuery; }
    void setProjectQuery(const QString &query);
    // The groups the picker lists for the search text, in order.
    const QList<ProjectPickerGroup> &projectPickerGroups() const { return m_projectRows.groups(); }
    // The projects of those groups, keyed by id; the Workspace row stands above them.
    MacProjectPickerModel *projectRows() { return &m_projectRows; }
    QString projectEmptyText() const;
    double projectListHeight() const;

    const QList<QUuid> &assigneeIds() const { return m_assigneeIds; }
    QList<Profile> assignablePeople() const;
    MacQuickAddPeople assigneeGroups() const;
    Q_INVOKABLE void toggleAssignee(const QString &personId);
    void toggleAssignee(const QUuid &personId);
    QString assigneeChipLabel() const;
    // { "kind": "person" | "heading", "text", "personId", "isSelected", "showsOrgBadge" }.
    QVariantList assigneeRows() const;
    double assigneeListHeight() const;

    bool hasUnsavedChanges() const;
    bool isSaving() const { return m_isSaving; }
    bool canCreate() const;
    bool canDismiss() const { return !m_isSaving; }
    bool isDiscardConfirmPresented() const { return m_isDiscardConfirmPresented; }
    QString errorText() const;

    struct WireTimes {
        QString start;
        std::optional<QString> end;
        friend bool operator==(const WireTimes &, const WireTimes &) = default;
    };
    // All day: noon of the start day, and noon of the end day only when that is a later day (an
    // end day before the start day counts as the start day). Timed: the start, and the later of
    // start and end.
    static WireTimes wireTimes(bool isAllDay, Timestamp start, Timestamp end, const CalendarContext &calendar);

    Q_INVOKABLE void create();
    // Closes at once without unsaved input, asks first with some, and does nothing while saving.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void keepEditing();
    Q_INVOKABLE void discard();

signals:
    void draftChanged();
    void savingChanged();
    void discardConfirmChanged();
    void errorTextChanged();
    void projectPickerChanged();
    // The sheet should close: after a create that stored the event, a cancel or a discard.
    void closeRequested();
    void created();

private:
    CalendarContext calendar() const;
    Timestamp atMinutes(Timestamp date, int minutes) const;
    Timestamp onDay(Timestamp date, const QDate &day) const;
    void pruneAssignees();
    // The picker's projects follow the view model's projects and the viewer's organisation.
    void refreshProjectRows();
    void setSaving(bool saving);
    QCoro::Task<> runCreate(QString title, WireTimes times);

    QPointer<TeamCalendarViewModel> m_viewModel;
    std::optional<QList<SidebarSection>> m_sections;
    QString m_title;
    QString m_notes;
    bool m_isAllDay = false;
    Timestamp m_start;
    Timestamp m_end;
    std::optional<QUuid> m_projectId;
    QList<QUuid> m_assigneeIds;
    QString m_projectQuery;
    MacProjectPickerModel m_projectRows;
    bool m_isSaving = false;
    bool m_isDiscardConfirmPresented = false;
    Timestamp m_openedStart;
    Timestamp m_openedEnd;
};
