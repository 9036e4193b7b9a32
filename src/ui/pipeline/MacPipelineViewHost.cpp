/*
 * Builds the Team Pipeline page from the factory registered with this object's QML engine, then
 * lends the page's card menu and duplicator to QML-side helpers. Until open() succeeds,
 * prepareContextMenu returns false and attachDuplication only records the coordinator.
 */
#include "MacPipelineViewHost.h"

#include "MacTaskContextMenuModel.h"
#include "MacTaskDuplicationCoordinator.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/pipeline/PipelinePageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacPipelineViewHost::MacPipelineViewHost(QObject *parent) : QObject(parent)
{
}

MacPipelineViewHost::~MacPipelineViewHost()
{
    // QPointer makes this skip a coordinator that is already destroyed; a live one is told to drop
    // the duplicator of the page about to go.
    if (m_coordinator)
        m_coordinator->setDuplicator(nullptr);
}

void MacPipelineViewHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    PipelinePageFactory *factory = QmlEngineServices::find<PipelinePageFactory>(qmlEngine(this));
    // An unreadable id or an engine without a factory leaves any current page in place and emits
    // nothing.
    if (!user || !factory)
        return;
    MacPipelineView::Parts parts = factory->pipelinePageParts(*user);
    // A null or non-shell object leaves the factory's session as it came.
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    // Replaces, and so destroys, any previous page; pageChanged lets QML rebind to the new one.
    m_page = std::make_unique<MacPipelineView>(std::move(parts));
    emit pageChanged();
}

bool MacPipelineViewHost::prepareContextMenu(MacTaskContextMenuModel *menu, const QString &personId,
                                             const QString &taskId)
{
    // Short-circuits, so with no page or no menu the page is never asked; otherwise the result is
    // whatever present() reports for the card's menu.
    return m_page && menu && menu->present(m_page->cardMenu(personId, taskId), m_page->cardMenuActions());
}

void MacPipelineViewHost::attachDuplication(MacTaskDuplicationCoordinator *coordinator)
{
    // Detaches the previous coordinator first; passing null only detaches.
    if (m_coordinator)
        m_coordinator->setDuplicator(nullptr);
    m_coordinator = coordinator;
    if (m_coordinator && m_page)
        m_coordinator->setDuplicator(&m_page->duplicator());
}

#include "moc_MacPipelineViewHost.cpp"
