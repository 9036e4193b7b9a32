/*
 * Opens one quick-add composer at a time. open checks for the shell, the factory in the engine, a
 * signed-in user and a pending request, then makes the composer, wires its dismissal back to the
 * shell and starts it. close only clears the open flag and tells the session. The composer
 * outlives close, so the closing sheet can still bind to it.
 */
#include "ui/quickadd/MacQuickAddHost.h"

#include "design/QmlEngineServices.h"
#include "ui/quickadd/QuickAddComposerFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacQuickAddHost::MacQuickAddHost(QObject *parent) : QObject(parent)
{
}

MacQuickAddHost::~MacQuickAddHost()
{
    // close runs first, so the session hears that the sheet went before the composer is destroyed.
    close();
    // Its draft's write, if one runs, holds the draft itself and ends on its own.
    m_view.reset();
}

void MacQuickAddHost::open(QObject *shell)
{
    auto *controller = qobject_cast<MacShellController *>(shell);
    auto *factory = QmlEngineServices::find<QuickAddComposerFactory>(qmlEngine(this));
    // An open while one is already showing is ignored, as is one without a user or a request;
    // qmlEngine(this) finds an engine only for a host QML created.
    if (!controller || !factory || !controller->userId() || !controller->quickAddRequest() || m_isOpen)
        return;
    const MacQuickAddRequest request = *controller->quickAddRequest();
    std::unique_ptr<MacQuickAddView> view =
        factory->makeComposer(*controller->userId(), request, controller->projectPickerSections());
    if (!view)
        return;
    // Any previous composer, kept for the closed sheet, is destroyed here.
    m_view = std::move(view);
    m_shell = controller;
    // Queued: closing the sheet ends the composer, which must first return from its own call.
    connect(
        m_view.get(), &MacQuickAddView::dismissRequested, controller,
        [controller](const QString &error) {
            if (!error.isEmpty())
                controller->reportQuickAddError(error);
            controller->closeQuickAdd();
        },
        Qt::QueuedConnection);
    // The view changes before isOpen does, so the sheet has the new composer by the time it opens.
    controller->session().quickAddComposerAppeared();
    m_view->start();
    emit viewChanged();
    m_isOpen = true;
    emit isOpenChanged();
}

void MacQuickAddHost::close()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    emit isOpenChanged();
    // The QPointer is null if the shell is gone, and then the session is not told.
    if (m_shell)
        m_shell->session().quickAddComposerDisappeared();
}

#include "moc_MacQuickAddHost.cpp"
