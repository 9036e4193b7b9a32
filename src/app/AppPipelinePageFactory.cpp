/*
 * Builds the Team Pipeline page's parts for a user: a model made over the store with the board's
 * services, plus borrowed pointers to the shared services, which must outlive the page.
 */
#include "app/AppPipelinePageFactory.h"

#include "viewmodels/pipeline/TeamPipelineViewModelFactory.h"

MacPipelineView::Parts AppPipelinePageFactory::pipelinePageParts(const QUuid &user)
{
    MacPipelineView::Parts parts;
    parts.userId = user;
    parts.model = makeTeamPipelineViewModel(m_services.store, user, m_services.board);
    parts.store = &m_services.store;
    parts.directory = &m_services.directory;
    parts.memory = &m_services.memory;
    parts.moveWriter = &m_services.moveWriter;
    parts.activityLog = &m_services.activityLog;
    return parts;
}
