#include "MacPipelineViewHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/pipeline/PipelinePageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacPipelineViewHost::MacPipelineViewHost(QObject *parent) : QObject(parent)
{
}

MacPipelineViewHost::~MacPipelineViewHost() = default;

void MacPipelineViewHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    PipelinePageFactory *factory = QmlEngineServices::find<PipelinePageFactory>(qmlEngine(this));
    if (!user || !factory)
        return;
    MacPipelineView::Parts parts = factory->pipelinePageParts(*user);
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    m_page = std::make_unique<MacPipelineView>(std::move(parts));
    emit pageChanged();
}
