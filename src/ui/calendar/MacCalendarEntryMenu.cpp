/*
 * Holds one prepared occurrence and its sidebar sections, and turns menu choices into signals or
 * project moves. Open and delete emit signals for the page. Each project choice builds a fresh
 * MacCalendarProjectItems over the event, which writes through the queue. Before prepare no action
 * does anything, because each one checks the stored occurrence.
 */
#include "ui/calendar/MacCalendarEntryMenu.h"

#include "ui/calendar/MacCalendarProjectItems.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"

// The view model is held by QPointer, so project actions stop once it is destroyed. The queue is
// held by reference and must outlive the menu.
MacCalendarEntryMenu::MacCalendarEntryMenu(TeamCalendarViewModel &viewModel, TeamCalendarWriteQueue &writes,
                                           QObject *parent)
    : QObject(parent), m_viewModel(&viewModel), m_writes(writes)
{
}

void MacCalendarEntryMenu::prepare(const MacCalendarOccurrence &occurrence,
                                   std::optional<QList<SidebarSection>> sections)
{
    m_occurrence = occurrence;
    m_sections = std::move(sections);
    emit preparedChanged();
}

QString MacCalendarEntryMenu::submenuTitle() const
{
    // A task, or no prepared occurrence, gives an empty submenu title.
    return isEvent() ? MacCalendarProjectItems::submenuTitle(m_occurrence->entry.item()) : QString();
}

QVariantList MacCalendarEntryMenu::projectItems() const
{
    if (!isEvent() || !m_viewModel)
        return {};
    // Rows are rebuilt on every read from the current sections and event.
    return MacCalendarProjectItems(*m_viewModel, m_writes, m_sections, m_occurrence->entry.item()).rowMaps();
}

void MacCalendarEntryMenu::open()
{
    // Works for tasks and events alike; only an unprepared menu ignores it.
    if (m_occurrence)
        emit openRequested(*m_occurrence);
}

void MacCalendarEntryMenu::deleteEvent()
{
    if (isEvent())
        emit deleteRequested(m_occurrence->entry.item());
}

void MacCalendarEntryMenu::chooseProject(const QString &projectId)
{
    if (isEvent() && m_viewModel)
        MacCalendarProjectItems(*m_viewModel, m_writes, m_sections, m_occurrence->entry.item())
            .moveToProject(QUuid(projectId));
}

void MacCalendarEntryMenu::chooseNoProject()
{
    if (!isEvent() || !m_viewModel)
        return;
    // A refused move returns a message, which is passed on as refused; a successful move returns
    // nothing.
    if (const auto refusal =
            MacCalendarProjectItems(*m_viewModel, m_writes, m_sections, m_occurrence->entry.item()).moveToWorkspace())
        emit refused(*refusal);
}

#include "moc_MacCalendarEntryMenu.cpp"
