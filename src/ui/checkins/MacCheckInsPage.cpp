/*
 * Drives the Check-ins page over a MacCheckInsModel it owns. showRows flattens the model's groups
 * and two rosters into three list models, and the model's signals become the page's own change
 * signals. Texts come from check_ins_page_texts, and profiles come from the model's directory,
 * which may be missing. appear starts hydration and a load, and disappear stops hydration.
 * Submitting, deleting and moving between days go to the model, whose signals then redraw the
 * rows.
 */
#include "ui/checkins/MacCheckInsPage.h"

#include "design/ProfileNames.h"
#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDayClock.h"
#include "ui/checkins/MacCheckInsPageTexts.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/checkins/CheckInOrdering.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;
namespace texts = check_ins_page_texts;

MacCheckInsPage::MacCheckInsPage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model)), m_rows(new MacCheckInRowsModel(this)),
      m_notCheckedIn(new MacCheckInRosterModel(this)), m_checkedIn(new MacCheckInRosterModel(this))
{
    // The hydrator exists only when the parts carry a store; appear and disappear skip it
    // otherwise.
    if (parts.store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*parts.store, *m_model);
    // Every data change rebuilds all three list models before contentChanged, so the texts and the
    // lists agree.
    const auto redraw = [this] {
        showRows();
        emit contentChanged();
    };
    connect(m_model.get(), &MacCheckInsModel::entriesChanged, this, redraw);
    connect(m_model.get(), &MacCheckInsModel::changed, this, redraw);
    connect(m_model.get(), &MacCheckInsModel::loadStateChanged, this, &MacCheckInsPage::contentChanged);
    connect(m_model.get(), &MacCheckInsModel::pageNoteChanged, this, &MacCheckInsPage::contentChanged);
    // The draft is cleared before redrawing, and dayChanged comes last, so its listeners already
    // see the new day's rows.
    connect(m_model.get(), &MacCheckInsModel::viewedDayChanged, this, [this, redraw] {
        // A draft never carries over to another day.
        setDraft(QString());
        redraw();
        emit dayChanged();
    });
    // A new start of today changes the today-dependent texts such as the titles, so content is
    // announced again.
    connect(&m_model->clock(), &MacDayClock::startOfTodayChanged, this, &MacCheckInsPage::contentChanged);
    // canSubmit reads isSubmitting, so draftChanged also covers the submit button.
    connect(m_model.get(), &MacCheckInsModel::isSubmittingChanged, this, &MacCheckInsPage::draftChanged);
    connect(m_model.get(), &MacCheckInsModel::errorMessageChanged, this, &MacCheckInsPage::errorChanged);
    // Without a session, refresh runs only when called directly.
    if (parts.session)
        connect(parts.session, &MacShellSession::refreshTokenChanged, this, &MacCheckInsPage::refresh);
    // The first draw uses whatever the model already holds, before any load.
    showRows();
}

MacCheckInsPage::~MacCheckInsPage() = default;

const CalendarContext &MacCheckInsPage::calendar() const
{
    return m_model->clock().calendar();
}

QDate MacCheckInsPage::viewedDate() const
{
    return calendar().day(m_model->viewedDay());
}

QString MacCheckInsPage::content() const
{
    return texts::content(m_model->loadState(), hasEntries());
}

QString MacCheckInsPage::unavailableMessage() const
{
    DirectoryStore *directory = m_model->directory();
    // With no directory, the message is built from no profile.
    return texts::unavailableMessage(directory ? directory->currentUserProfile() : std::nullopt);
}

bool MacCheckInsPage::showsPageNote() const
{
    // A note of only whitespace is hidden.
    return !pageNote().trimmed().isEmpty();
}

QString MacCheckInsPage::notCheckedInTitle() const
{
    return texts::notCheckedInTitle(isToday());
}

QString MacCheckInsPage::checkedInTitle() const
{
    return texts::checkedInTitle(isToday());
}

QString MacCheckInsPage::emptyTitle() const
{
    return texts::emptyTitle(isToday());
}

QString MacCheckInsPage::emptyMessage() const
{
    return texts::emptyMessage(isToday(), viewedDate(), calendar().locale());
}

QString MacCheckInsPage::subtitle() const
{
    return texts::subtitle(isToday(), viewedDate(), calendar().locale());
}

QDateTime MacCheckInsPage::viewedDay() const
{
    // The model's timestamps go to QML as QDateTime in the calendar's zone; latestDay below is the
    // start of today.
    return m_model->viewedDay().toQDateTime(calendar().timeZone());
}

QDateTime MacCheckInsPage::latestDay() const
{
    return m_model->startOfToday().toQDateTime(calendar().timeZone());
}

void MacCheckInsPage::setDraft(const QString &draft)
{
    // Setting the same text emits nothing, so a clear that is already done does not signal again.
    if (draft == m_draft)
        return;
    m_draft = draft;
    emit draftChanged();
}

QString MacCheckInsPage::prompt() const
{
    return texts::prompt(m_model->myCheckIn().has_value(), isToday(), viewedDate(), calendar().locale());
}

QString MacCheckInsPage::submitLabel() const
{
    return texts::submitLabel(m_model->myCheckIn().has_value());
}

bool MacCheckInsPage::canSubmit() const
{
    return texts::canSubmit(m_draft, m_model->isSubmitting());
}

QString MacCheckInsPage::deleteMessage() const
{
    DirectoryStore *directory = m_model->directory();
    // With no directory an empty profile table is passed, so no name can be looked up.
    return texts::deleteMessage(m_deleteTarget, m_userId,
                                directory ? directory->profilesById() : QHash<QUuid, Profile>{});
}

void MacCheckInsPage::appear()
{
    if (m_hydrator)
        m_hydrator->pageAppeared();
    logMount();
    zelvor::async::runInBackground(m_model->loadCheckIns());
}

void MacCheckInsPage::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacCheckInsPage::refresh()
{
    zelvor::async::runInBackground(m_model->refreshCheckIns());
}

void MacCheckInsPage::submit()
{
    // A draft of only whitespace is not sent; otherwise the text is posted untrimmed.
    if (m_draft.trimmed().isEmpty())
        return;
    zelvor::async::runInBackground(post(m_draft));
}

QCoro::Task<> MacCheckInsPage::post(QString text)
{
    // The page may be destroyed while the post is awaited. The pointer is checked before the page
    // is touched again.
    QPointer<MacCheckInsPage> self(this);
    co_await m_model->postCheckIn(text);
    // A failed post keeps the draft so the user can send it again.
    if (self && !m_model->errorMessage())
        setDraft(QString());
}

void MacCheckInsPage::showToday()
{
    m_model->selectDay(m_model->startOfToday());
}

void MacCheckInsPage::showPreviousDay()
{
    m_model->showPreviousDay();
}

void MacCheckInsPage::showNextDay()
{
    m_model->showNextDay();
}

void MacCheckInsPage::pickDay(const QDateTime &day)
{
    // A QDateTime that Timestamp cannot take leaves the day unchanged.
    if (const std::optional<Timestamp> picked = Timestamp::fromQDateTime(day))
        m_model->selectDay(*picked);
}

void MacCheckInsPage::requestDelete(const QString &checkInId)
{
    // An id that does not parse, or that matches no deletable entry, leaves any pending target as
    // it was.
    const std::optional<QUuid> id = UuidText::parse(checkInId);
    if (!id)
        return;
    for (const CheckIn &checkIn : m_model->entries()) {
        if (checkIn.id == *id && m_model->canDelete(checkIn)) {
            m_deleteTarget = checkIn;
            emit deleteChanged();
            return;
        }
    }
}

void MacCheckInsPage::confirmDelete()
{
    if (!m_deleteTarget)
        return;
    // The target is copied before reset empties it. deleteChanged goes out first, so the
    // confirmation closes while the delete runs.
    const CheckIn target = *m_deleteTarget;
    m_deleteTarget.reset();
    emit deleteChanged();
    zelvor::async::runInBackground(m_model->deleteCheckIn(target));
}

void MacCheckInsPage::cancelDelete()
{
    // Cancelling with nothing pending emits no signal.
    if (!m_deleteTarget)
        return;
    m_deleteTarget.reset();
    emit deleteChanged();
}

void MacCheckInsPage::showRows()
{
    const QTimeZone &zone = calendar().timeZone();
    const QLocale &locale = calendar().locale();
    DirectoryStore *directory = m_model->directory();
    // The profile table is copied once per draw. Without a directory every author is unknown and
    // shows as "Unknown" with no email or avatar.
    const QHash<QUuid, Profile> profiles = directory ? directory->profilesById() : QHash<QUuid, Profile>{};

    QList<MacCheckInRowItem> rows;
    for (const MacCheckInGroup &group : m_model->groups()) {
        const auto author = profiles.constFind(group.userId);
        const bool known = author != profiles.constEnd();
        for (qsizetype i = 0; i < group.entries.size(); ++i) {
            const CheckIn &entry = group.entries[i];
            MacCheckInRowItem row;
            // Ids go out as upper-case text, and requestDelete parses them back.
            row.checkInId = UuidText::upper(entry.id);
            row.hasAuthor = known;
            row.authorName = known ? profile_names::displayName(*author) : QStringLiteral("Unknown");
            row.authorEmail = known ? author->email.value_or(QString()) : QString();
            row.authorAvatar = known ? author->avatar.value_or(QString()) : QString();
            // Only the first entry of each group shows the author's name.
            row.showsName = i == 0;
            row.message = entry.message;
            row.clockText = texts::clockText(entry.createdAt, zone);
            row.periodText = texts::periodText(entry.createdAt, zone, locale);
            row.timeAccessibleName = texts::checkedInAt(entry.createdAt, zone, locale);
            row.timeTooltip = texts::dateAndTime(entry.createdAt, zone, locale);
            row.footerDate = texts::shortDate(entry.createdAt, zone, locale);
            row.canDelete = m_model->canDelete(entry);
            // Follow-ups are listed in the order sortedUpdates returns.
            for (const CheckInUpdate &update : check_in_ordering::sortedUpdates(entry.updates))
                row.updates.append(
                    QVariantMap{{QStringLiteral("id"), UuidText::upper(update.id)},
                                {QStringLiteral("time"), texts::shortTime(update.createdAt, zone, locale)},
                                {QStringLiteral("message"), update.message}});
            rows.append(row);
        }
    }
    m_rows->setRows(rows);

    // A chip without a time has hasTime false and empty timeText.
    const auto chip = [&](const Profile &profile, std::optional<Timestamp> time) {
        MacRosterChipItem item;
        item.profileId = UuidText::upper(profile.id);
        item.name = profile_names::displayName(profile);
        item.rawName = profile.name.value_or(QString());
        item.email = profile.email.value_or(QString());
        item.avatar = profile.avatar.value_or(QString());
        item.hasTime = time.has_value();
        item.timeText = time ? texts::shortTime(*time, zone, locale) : QString();
        return item;
    };
    QList<MacRosterChipItem> absent;
    for (const Profile &profile : m_model->notCheckedInProfiles())
        absent.append(chip(profile, std::nullopt));
    m_notCheckedIn->setChips(absent);
    QList<MacRosterChipItem> present;
    for (const Profile &profile : m_model->checkedInProfiles())
        present.append(chip(profile, m_model->firstCheckInTime(profile.id)));
    m_checkedIn->setChips(present);
}

void MacCheckInsPage::logMount() const
{
    // Logs the user, the model's address, whether the load state is already loaded, the viewed
    // day's key and the entry count.
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Check-ins mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, day %{public}s, rows "
        u"%{public}ld",
        {UuidText::upper(m_userId), QString::number(reinterpret_cast<quintptr>(m_model.get())),
         m_model->loadState().is(MacCheckInsModel::LoadState::Kind::loaded) ? QStringLiteral("1") : QStringLiteral("0"),
         m_model->dayKey(m_model->viewedDay()), QString::number(m_model->entries().size())});
}

#include "moc_MacCheckInsPage.cpp"
