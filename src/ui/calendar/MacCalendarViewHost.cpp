#include "ui/calendar/MacCalendarViewHost.h"

#include "design/QmlEngineServices.h"
#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "ui/calendar/CalendarPageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>

MacCalendarViewHost::MacCalendarViewHost(QObject *parent) : QObject(parent)
{
}

namespace {

// The page's views may still read it while the window takes them down after the host: it goes
// once the event loop is back, or with the application when that loop has ended.
void retire(std::unique_ptr<MacCalendarView> page)
{
    if (!page)
        return;
    MacCalendarView *retired = page.release();
    retired->setParent(QCoreApplication::instance());
    retired->deleteLater();
}

} // namespace

MacCalendarViewHost::~MacCalendarViewHost()
{
    retire(std::move(m_page));
}

void MacCalendarViewHost::adopt(std::unique_ptr<MacCalendarView> page)
{
    retire(std::move(m_page));
    m_page = std::move(page);
    emit pageChanged();
    if (m_page)
        zelvor::async::runInBackground(m_page->mount(), zelvor::logging::AppLog::ui());
}

void MacCalendarViewHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    CalendarPageFactory *factory = QmlEngineServices::find<CalendarPageFactory>(qmlEngine(this));
    if (!user || !factory)
        return;
    MacCalendarView::Parts parts = factory->calendarPageParts(*user);
    auto *controller = qobject_cast<MacShellController *>(shell);
    if (controller) {
        parts.sidebarSections = controller->projectPickerSections();
        parts.session = &controller->session();
    }
    auto page = std::make_unique<MacCalendarView>(std::move(parts));
    if (controller) {
        // A section renamed or a project moved regroups the project choices while the page shows.
        connect(controller, &MacShellController::projectPickerSectionsChanged, page.get(),
                [view = page.get(), controller] { view->setSidebarSections(controller->projectPickerSections()); });
    }
    adopt(std::move(page));
}

#include "moc_MacCalendarViewHost.cpp"
