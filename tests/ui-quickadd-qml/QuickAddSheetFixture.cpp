/*
 * Builds the quick-add composer for the QML tests. The constructor wires the activity log,
 * pipeline directory and rank store to the signed-in session. openComposer loads the workspace on
 * its first call only, then replaces the view with a new one built from those services. It also
 * resets the dismissed flag and listens for the new view's dismiss request.
 */
#include "QuickAddSheetFixture.h"

#include "viewmodels/quickadd/QuickAddViewModelFactory.h"

// The initialisers depend on one another: m_ranks uses m_pipelineDirectory and m_activityLog, so
// those members must stay declared before it in the header, or it would be built over
// unconstructed members.
QuickAddSheetFixture::QuickAddSheetFixture()
    : m_activityLog(m_session.client()), m_pipelineDirectory(m_session.directory()),
      m_ranks(m_session.client(), m_session.currentUserId(), m_pipelineDirectory, m_activityLog)
{
}

QuickAddSheetFixture::~QuickAddSheetFixture()
{
    // The view is released in the destructor body, before any member or the QObject base is torn
    // down.
    m_view.reset();
}

void QuickAddSheetFixture::openComposer()
{
    // The load happens once for the fixture, so later calls only rebuild the composer over the
    // same store.
    if (!m_loaded) {
        m_session.loadWorkspace();
        m_loaded = true;
    }
    QuickAddServices services;
    services.client = &m_session.client();
    services.currentUserId = m_session.currentUserId();
    services.directory = &m_session.directory();
    services.pipelineRanks = &m_ranks;
    services.activityLog = &m_activityLog;
    services.notifications = &m_session.notifications();
    // A fixed zone, locale and Monday week start keep dates the same on any test machine.
    services.calendar = [] {
        return CalendarContext(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday, nullptr);
    };
    MacQuickAddView::Parts parts;
    parts.userId = m_session.userId();
    parts.model = makeQuickAddViewModel(m_session.store(), parts.userId, std::nullopt, services);
    parts.store = &m_session.store();
    parts.calendar = services.calendar;
    m_view = std::make_unique<MacQuickAddView>(std::move(parts));
    // Each new composer starts undismissed; the connection uses this as its context, so it ends
    // when the fixture is destroyed.
    m_dismissed = false;
    connect(m_view.get(), &MacQuickAddView::dismissRequested, this, [this] { m_dismissed = true; });
    emit viewChanged();
}
