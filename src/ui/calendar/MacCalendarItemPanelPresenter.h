#pragma once

#include "models/CalendarItem.h"
#include "models/SidebarSection.h"
#include "services/workspace/CalendarItemPatch.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtGui/QColor>

#include <optional>

class TeamCalendarViewModel;
class TeamCalendarWriteQueue;

// The event panel: what it shows of the focused event as the view model stores it, the title
// and notes drafts, and the edits, each queued on the event's write queue so that an edit is
// computed from the stored event when its turn comes. GUI thread.
class MacCalendarItemPanelPresenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemIdText NOTIFY itemChanged)
    Q_PROPERTY(QString title READ titleText NOTIFY itemChanged)
    Q_PROPERTY(QString rawTitle READ rawTitle NOTIFY itemChanged)
    Q_PROPERTY(QString whenText READ whenText NOTIFY itemChanged)
    Q_PROPERTY(bool isAllDay READ isAllDay NOTIFY itemChanged)
    Q_PROPERTY(QString notesText READ notesText NOTIFY itemChanged)
    Q_PROPERTY(QColor colorLight READ colorLight NOTIFY itemChanged)
    Q_PROPERTY(QColor colorDark READ colorDark NOTIFY itemChanged)
    Q_PROPERTY(bool hasProject READ hasProject NOTIFY itemChanged)
    Q_PROPERTY(QString projectName READ projectName NOTIFY itemChanged)
    Q_PROPERTY(QString projectIcon READ projectIcon NOTIFY itemChanged)
    Q_PROPERTY(QColor projectTintLight READ projectTintLight NOTIFY itemChanged)
    Q_PROPERTY(QColor projectTintDark READ projectTintDark NOTIFY itemChanged)
    Q_PROPERTY(int assigneeCount READ assigneeCount NOTIFY itemChanged)
    Q_PROPERTY(QVariantList assignedPeople READ assignedPeople NOTIFY itemChanged)
    Q_PROPERTY(QVariantList assignMenu READ assignMenu NOTIFY itemChanged)
    Q_PROPERTY(QVariantList projectItems READ projectItems NOTIFY itemChanged)
    Q_PROPERTY(bool hasCreator READ hasCreator NOTIFY itemChanged)
    Q_PROPERTY(QString creatorText READ creatorText NOTIFY itemChanged)
    Q_PROPERTY(QVariant creator READ creator NOTIFY itemChanged)
    Q_PROPERTY(QString notesDraft READ notesDraft WRITE setNotesDraft NOTIFY draftChanged)
    Q_PROPERTY(bool isEditingTitle READ isEditingTitle NOTIFY draftChanged)
    Q_PROPERTY(bool isEditingNotes READ isEditingNotes NOTIFY draftChanged)

public:
    MacCalendarItemPanelPresenter(TeamCalendarViewModel &viewModel, TeamCalendarWriteQueue &writes,
                                  QObject *parent = nullptr);

    // The event shown; another id starts the drafts afresh.
    void show(const CalendarItem &item);
    void setSidebarSections(std::optional<QList<SidebarSection>> sections);
    const CalendarItem &item() const { return m_item; }

    QString itemIdText() const { return m_item.id.toString(QUuid::WithoutBraces); }
    QString titleText() const;
    QString rawTitle() const { return m_item.title; }
    QString whenText() const;
    bool isAllDay() const { return m_item.allDay; }
    QString notesText() const { return m_item.description.value_or(QString()); }
    QColor colorLight() const;
    QColor colorDark() const;
    bool hasProject() const;
    QString projectName() const;
    QString projectIcon() const;
    QColor projectTintLight() const;
    QColor projectTintDark() const;
    int assigneeCount() const { return int(m_item.assigneeIds.size()); }
    // Known assigned people: { "personId", "name", "email", "avatar", "displayName" }.
    QVariantList assignedPeople() const;
    // Assignable people: { "personId", "text", "isAssigned" }; empty: "No teammates available".
    QVariantList assignMenu() const;
    QVariantList projectItems() const;
    bool hasCreator() const;
    QString creatorText() const;
    // { "name", "email", "avatar" } of the creator, for the avatar badge.
    QVariant creator() const;
    QString notesDraft() const { return m_notesDraft; }
    void setNotesDraft(const QString &draft);
    bool isEditingTitle() const { return m_isEditingTitle; }
    bool isEditingNotes() const { return m_isEditingNotes; }

    Q_INVOKABLE void beginTitleEdit();
    Q_INVOKABLE void commitTitle(const QString &text);
    Q_INVOKABLE void cancelTitleEdit();
    Q_INVOKABLE void beginNotesEdit();
    Q_INVOKABLE void cancelNotes();
    Q_INVOKABLE void saveNotes();
    // The assign menu's choice; the row's remove button removes.
    Q_INVOKABLE void toggleAssignee(const QString &personId);
    Q_INVOKABLE void removeAssignee(const QString &personId);
    Q_INVOKABLE void chooseProject(const QString &projectId);
    Q_INVOKABLE void chooseNoProject();

signals:
    void itemChanged();
    void draftChanged();
    // A choice that cannot be made, to be shown as an error.
    void refused(const QString &message);

private:
    void queuePatch(CalendarItemPatch patch);

    QPointer<TeamCalendarViewModel> m_viewModel;
    TeamCalendarWriteQueue &m_writes;
    std::optional<QList<SidebarSection>> m_sections;
    CalendarItem m_item;
    QString m_notesDraft;
    bool m_isEditingTitle = false;
    bool m_isEditingNotes = false;
};
