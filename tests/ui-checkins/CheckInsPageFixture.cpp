/*
 * Builds a check-ins page for tests, signed in as maya, over a local workspace store seeded with
 * one check-in from theo. A manual clock fixed at 15:00 UTC on the fixture's day drives the day
 * clock and timers. The constructor derives the day key from that clock, then reset clears maya's
 * backend rows for that day, re-seeds the store and builds a fresh page, emitting pageChanged.
 */
#include "CheckInsPageFixture.h"

#include "support/DemoBackend.h"
#include "support/MacDataStoreTestPeer.h"

#include "services/workspace/CheckInRepository.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTimeZone>

using zelvor::testing::DemoBackend;
using namespace Qt::StringLiterals;

namespace {

// A day no other test writes to: each run of the program takes its own.
QDate checkInsFixtureDay()
{
    return QDate(2034, 1, 1).addDays(QRandomGenerator::global()->bounded(3000));
}

} // namespace

CheckInsPageFixture::CheckInsPageFixture()
    : m_client(DemoBackend::signedIn(u"maya"_s)), m_directory(*m_client),
      m_clock(std::make_shared<ManualClock>(
          *Timestamp::fromQDateTime(QDateTime(checkInsFixtureDay(), QTime(15, 0), QTimeZone::utc())))),
      m_timers(std::make_shared<zelvor::async::ManualTimerSource>(m_clock.get())),
      m_dayClock(CalendarContext(QTimeZone::utc(), QLocale(QLocale::English), Qt::Monday, m_clock), m_timers,
                 [] { return QTimeZone::utc(); })
{
    // The day key must be set before reset, since both the backend delete and the seeded check-in
    // use it.
    m_dayKey = CheckInRepository::localCalendarDate(m_clock->now(), QTimeZone::utc());
    reset();
}

CheckInsPageFixture::~CheckInsPageFixture()
{
    m_page.reset();
    removeWrittenCheckIns();
}

void CheckInsPageFixture::reset()
{
    removeWrittenCheckIns();
    MacDataStoreTestPeer::makeReady(m_store, DemoBackend::maya);
    MacWorkspaceState &state = MacDataStoreTestPeer::state(m_store);
    state.orgName = u"Harborview Studio"_s;
    state.checkInsEnabled = true;
    state.feedsReady = true;
    CheckIn theos;
    theos.id = QUuid::createUuid();
    theos.userId = DemoBackend::theo;
    theos.organizationName = u"Harborview Studio"_s;
    theos.message = u"Fixing the resume crash."_s;
    // An hour before the clock, 14:00 on the same day, so it carries the same day key.
    theos.createdAt = m_clock->now().addSeconds(-3600);
    theos.localCalendarDate = m_dayKey;
    state.checkIns = {theos};

    MacCheckInsServices services{m_client.get(), &m_directory, &m_dayClock, m_timers};
    MacCheckInsPage::Parts parts;
    parts.userId = DemoBackend::maya;
    parts.model = std::make_unique<MacCheckInsModel>(DemoBackend::maya, services);
    parts.model->setSource(m_store.makeTaskStoreSource(DemoBackend::maya));
    parts.model->checkInStore = m_store.makeCheckInStoreSource(DemoBackend::maya);
    parts.model->syncFromStore();
    parts.store = &m_store;
    // The page takes ownership of the model through the moved parts.
    m_page = std::make_unique<MacCheckInsPage>(std::move(parts));
    emit pageChanged();
}

void CheckInsPageFixture::withholdCheckInsSwitch()
{
    // Resetting the optional leaves the switch unknown rather than off; the sync passes that to
    // the model.
    MacDataStoreTestPeer::state(m_store).checkInsEnabled.reset();
    m_page->model().syncFromStore();
}

void CheckInsPageFixture::removeWrittenCheckIns()
{
    // Deletes only maya's rows for this day, leaving other users and days untouched.
    zelvor::testing::run(DemoBackend::service()
                             ->from(u"check_ins"_s)
                             .remove()
                             .eq(u"local_calendar_date"_s, m_dayKey)
                             .eq(u"user_id"_s, DemoBackend::maya)
                             .execute());
}
