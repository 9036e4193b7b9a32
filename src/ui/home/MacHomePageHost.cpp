/*
 * Creates My Home's page for QML: open resolves the user id and the page factory registered on
 * this object's QML engine, adds the shell's session when the shell is a MacShellController, and
 * passes the new page to adopt, which replaces the held page and signals the change.
 */
#include "MacHomePageHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/home/HomePageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacHomePageHost::MacHomePageHost(QObject *parent) : QObject(parent)
{
}

MacHomePageHost::~MacHomePageHost() = default;

void MacHomePageHost::adopt(std::unique_ptr<MacHomePage> page)
{
    m_page = std::move(page);
    emit pageChanged();
}

void MacHomePageHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    HomePageFactory *factory = QmlEngineServices::find<HomePageFactory>(qmlEngine(this));
    // An unparsable id or an engine without the factory keeps whatever page is already held.
    if (!user || !factory)
        return;
    MacHomePage::Parts parts = factory->homePageParts(*user);
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    adopt(std::make_unique<MacHomePage>(std::move(parts)));
}

#include "moc_MacHomePageHost.cpp"
