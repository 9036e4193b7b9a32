/*
 * Builds a search panel for the view: the user id is parsed, the factory is found through the
 * host's QML engine, the shell's session is added when the shell is a shell controller, and adopt
 * swaps in the new panel.
 */
#include "MacSearchPanelHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/search/SearchPanelFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacSearchPanelHost::MacSearchPanelHost(QObject *parent) : QObject(parent)
{
}

MacSearchPanelHost::~MacSearchPanelHost() = default;

void MacSearchPanelHost::adopt(std::unique_ptr<MacSearchPanel> page)
{
    m_page = std::move(page);
    emit pageChanged();
}

void MacSearchPanelHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    SearchPanelFactory *factory = QmlEngineServices::find<SearchPanelFactory>(qmlEngine(this));
    // A bad id or no factory keeps the current panel and emits nothing.
    if (!user || !factory)
        return;
    MacSearchPanel::Parts parts = factory->searchPanelParts(*user);
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    adopt(std::make_unique<MacSearchPanel>(std::move(parts)));
}

#include "moc_MacSearchPanelHost.cpp"
