#pragma once

#include "models/SidebarSection.h"
#include "viewmodels/calendar/MacCalendarOccurrence.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>

#include <optional>

class TeamCalendarViewModel;
class TeamCalendarWriteQueue;

// The context menu of one occurrence on the grids: for an event "Open Event", the project
// submenu and "Delete Event"; for a task "Open Task". The page prepares it for the occurrence
// under the pointer; its choices go back to the page, project choices onto the event's queue.
class MacCalendarEntryMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEvent READ isEvent NOTIFY preparedChanged)
    Q_PROPERTY(QString submenuTitle READ submenuTitle NOTIFY preparedChanged)
    Q_PROPERTY(QVariantList projectItems READ projectItems NOTIFY preparedChanged)

public:
    MacCalendarEntryMenu(TeamCalendarViewModel &viewModel, TeamCalendarWriteQueue &writes, QObject *parent = nullptr);

    void prepare(const MacCalendarOccurrence &occurrence, std::optional<QList<SidebarSection>> sections);
    const std::optional<MacCalendarOccurrence> &occurrence() const { return m_occurrence; }

    bool isEvent() const { return m_occurrence && m_occurrence->entry.isItem(); }
    QString submenuTitle() const;
    QVariantList projectItems() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void deleteEvent();
    Q_INVOKABLE void chooseProject(const QString &projectId);
    Q_INVOKABLE void chooseNoProject();

signals:
    void preparedChanged();
    void openRequested(const MacCalendarOccurrence &occurrence);
    void deleteRequested(const CalendarItem &item);
    void refused(const QString &message);

private:
    QPointer<TeamCalendarViewModel> m_viewModel;
    TeamCalendarWriteQueue &m_writes;
    std::optional<MacCalendarOccurrence> m_occurrence;
    std::optional<QList<SidebarSection>> m_sections;
};
