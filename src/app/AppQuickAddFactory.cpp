/*
 * Builds a quick-add composer view for a user, choosing its draft model by what the request locks.
 */
#include "app/AppQuickAddFactory.h"

#include "viewmodels/quickadd/QuickAddViewModelFactory.h"

std::unique_ptr<MacQuickAddView> AppQuickAddFactory::makeComposer(const QUuid &user, const MacQuickAddRequest &request,
                                                                  std::optional<QList<SidebarSection>> sections)
{
    MacQuickAddView::Parts parts;
    parts.userId = user;
    parts.lockedPipelineLaneUserId = request.pipelineLaneUserId;
    // The personal composer needs both a label and a project id; a label without an id falls
    // through. A lane user id picks the lane composer. Otherwise the general composer takes the
    // project id as given, possibly empty.
    if (request.lockedPersonalProjectLabel && request.projectId) {
        parts.lockedPersonalProjectLabel = request.lockedPersonalProjectLabel;
        parts.model = makePersonalQuickAddViewModel(m_store, user, *request.projectId, m_services);
    } else if (request.pipelineLaneUserId) {
        parts.model = makeLaneQuickAddViewModel(m_store, user, *request.pipelineLaneUserId, m_services);
    } else {
        parts.model = makeQuickAddViewModel(m_store, user, request.projectId, m_services);
    }
    // A prefill replaces the title and the notes, and absent notes become an empty string.
    if (request.prefill) {
        parts.model->setTitle(request.prefill->title);
        parts.model->setNotes(request.prefill->notes.value_or(QString()));
    }
    parts.store = &m_store;
    // The picker sections are moved into the parts, so the caller's value is consumed.
    parts.projectPickerSections = std::move(sections);
    parts.calendar = m_services.calendar;
    return std::make_unique<MacQuickAddView>(std::move(parts));
}
