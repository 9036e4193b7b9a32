/*
 * Builds a MacCheckInsPage from the factory registered with the host's QML engine, adds the
 * shell's session when there is one, and replaces the page it held.
 */
#include "ui/checkins/MacCheckInsPageHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/checkins/CheckInsPageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacCheckInsPageHost::MacCheckInsPageHost(QObject *parent) : QObject(parent)
{
}

MacCheckInsPageHost::~MacCheckInsPageHost() = default;

void MacCheckInsPageHost::adopt(std::unique_ptr<MacCheckInsPage> page)
{
    // The move assignment destroys the previous page before pageChanged is emitted, so nothing may
    // keep using the old pointer.
    m_page = std::move(page);
    emit pageChanged();
}

void MacCheckInsPageHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    CheckInsPageFactory *factory = QmlEngineServices::find<CheckInsPageFactory>(qmlEngine(this));
    // An id that does not parse, or no factory found, leaves the current page in place and emits
    // nothing.
    if (!user || !factory)
        return;
    MacCheckInsPage::Parts parts = factory->checkInsPageParts(*user);
    // Any other shell object, or null, leaves session as the factory set it.
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    adopt(std::make_unique<MacCheckInsPage>(std::move(parts)));
}

#include "moc_MacCheckInsPageHost.cpp"
