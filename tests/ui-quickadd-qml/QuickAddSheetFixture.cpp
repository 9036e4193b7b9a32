#include "QuickAddSheetFixture.h"

#include "support/DemoBackend.h"

#include "platform/async/SystemTimerSource.h"
#include "viewmodels/quickadd/QuickAddViewModelFactory.h"

#include <QtTest/QTest>

using zelvor::testing::DemoBackend;

namespace {

std::optional<QUuid> maya()
{
    return DemoBackend::maya;
}

} // namespace

QuickAddSheetFixture::QuickAddSheetFixture()
    : m_client(DemoBackend::signedIn(QStringLiteral("maya"))), m_directory(*m_client), m_notifications(*m_client, maya),
      m_repositories(*m_client, &m_directory),
      m_realtime(*m_client, std::make_shared<zelvor::async::SystemTimerSource>()), m_activityLog(*m_client),
      m_pipelineDirectory(m_directory), m_ranks(*m_client, maya, m_pipelineDirectory, m_activityLog)
{
    MacDataStoreServices services;
    services.currentUserId = maya;
    m_store = std::make_unique<MacDataStore>(std::move(services));
    MacStoreSync::Environment environment;
    environment.repositories = &m_repositories;
    environment.directory = &m_directory;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; }, []() -> QCoro::Task<> { co_return; }};
    environment.authorizationEpoch = [this] { return m_realtime.authorizationEpoch(); };
    environment.workingRevision = [this] { return m_realtime.pipelineWorkingRevisionGate().revision; };
    environment.clearScrollMemory = [] {};
    m_sync = std::make_unique<MacStoreSync>(*m_store, std::move(environment));
}

QuickAddSheetFixture::~QuickAddSheetFixture()
{
    m_view.reset();
    if (!QTest::qWaitFor([this] { return !m_store->isLoadRunning() && !m_sync->feeds().isRunning(); }, 20'000))
        qWarning("The workspace was still loading when the fixture went");
}

void QuickAddSheetFixture::openComposer()
{
    if (!m_loaded) {
        zelvor::testing::run(m_store->refreshWorkspace(DemoBackend::maya, true));
        if (!QTest::qWaitFor([this] { return !m_directory.orgMembers().isEmpty() && m_directory.currentUserProfile(); },
                             20'000))
            qWarning("The directory holds no members: the composer offers nobody");
        m_loaded = true;
    }
    QuickAddServices services;
    services.client = m_client.get();
    services.currentUserId = maya;
    services.directory = &m_directory;
    services.pipelineRanks = &m_ranks;
    services.activityLog = &m_activityLog;
    services.notifications = &m_notifications;
    services.calendar = [] {
        return CalendarContext(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday, nullptr);
    };
    MacQuickAddView::Parts parts;
    parts.userId = DemoBackend::maya;
    parts.model = makeQuickAddViewModel(*m_store, parts.userId, std::nullopt, services);
    parts.store = m_store.get();
    parts.calendar = services.calendar;
    m_view = std::make_unique<MacQuickAddView>(std::move(parts));
    m_dismissed = false;
    connect(m_view.get(), &MacQuickAddView::dismissRequested, this, [this] { m_dismissed = true; });
    emit viewChanged();
}
