/*
 * The view model of the tracker editor sheet. Every setter copies the draft, changes one field and
 * hands it to changeDraft, which ignores it while a save runs or when nothing changed, and
 * otherwise clears the save error and emits draftChanged and validationChanged. save validates,
 * locks the sheet through m_saving and starts runSave in the background with a copy of the draft.
 * runSave awaits the saver, holding only a weak_ptr to m_alive, so an answer that arrives after
 * the editor is gone touches nothing. A failure message goes to saveError and the sheet stays
 * open; success emits dismissed.
 */
#include "ui/trackers/MacCycleTrackerEditor.h"

#include "design/ProfileNames.h"
#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "ui/trackers/MacCycleTrackerSaver.h"

#include <QtCore/QVariantMap>

namespace {

// Index 0 is Sunday, so weekday value w maps to weekdayNames[w - 1]: 2 gives Monday, 7 gives
// Saturday.
const QStringList weekdayNames = {QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                                  QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                  QStringLiteral("Saturday")};

// Accepts 1 (Sunday) through 7 (Saturday). The checkpoint's 0 for "no checkpoint" fails, as does
// anything outside that range.
bool isWeekday(qint64 value)
{
    return value >= 1 && value <= 7;
}

} // namespace

// m_draft is declared after m_tracker, so fromTracker reads the tracker that has already been
// moved in, not the moved-from parameter.
MacCycleTrackerEditor::MacCycleTrackerEditor(std::optional<CycleTracker> tracker, QList<Profile> candidates,
                                             bool isPersonal, MacCycleTrackerSaver &saver, QLocale locale,
                                             QObject *parent)
    : QObject(parent), m_tracker(std::move(tracker)), m_candidates(std::move(candidates)), m_isPersonal(isPersonal),
      m_saver(saver), m_locale(std::move(locale)), m_draft(MacCycleTrackerDraft::fromTracker(m_tracker))
{
}

// runSave tests whether its weak_ptr has expired, which happens when this object's m_alive member
// is destroyed along with it.
MacCycleTrackerEditor::~MacCycleTrackerEditor()
{
    *m_alive = false;
}

QString MacCycleTrackerEditor::caption() const
{
    return m_tracker ? QStringLiteral("Edit Tracker") : QStringLiteral("New Tracker");
}

void MacCycleTrackerEditor::changeDraft(const MacCycleTrackerDraft &draft)
{
    // The sheet is locked while it saves: the draft the saver got stays what is shown.
    if (m_saving || draft == m_draft)
        return;
    // Editing after a failed save removes the banner. validationChanged is emitted too, because
    // the name and target errors depend on the draft.
    m_draft = draft;
    setSaveError({});
    emit draftChanged();
    emit validationChanged();
}

void MacCycleTrackerEditor::setName(const QString &name)
{
    MacCycleTrackerDraft draft = m_draft;
    draft.name = name;
    changeDraft(draft);
}

void MacCycleTrackerEditor::setUnitLabel(const QString &unitLabel)
{
    MacCycleTrackerDraft draft = m_draft;
    draft.unitLabel = unitLabel;
    changeDraft(draft);
}

QString MacCycleTrackerEditor::targetText() const
{
    return m_locale.toString(m_draft.target);
}

void MacCycleTrackerEditor::setTargetText(const QString &text)
{
    bool ok = false;
    // The text is read in the locale's format, e.g. "1,000" gives 1000 in an English locale. Text
    // that fails to read returns without emitting anything, so the draft keeps its previous
    // target.
    const qlonglong value = m_locale.toLongLong(text.trimmed(), &ok);
    if (!ok)
        return;
    MacCycleTrackerDraft draft = m_draft;
    draft.target = value;
    changeDraft(draft);
}

QString MacCycleTrackerEditor::cycle() const
{
    return m_draft.cycle == CycleTracker::Cycle::weekly ? QStringLiteral("weekly") : QStringLiteral("monthly");
}

void MacCycleTrackerEditor::setCycle(const QString &cycle)
{
    MacCycleTrackerDraft draft = m_draft;
    // An unknown cycle string leaves the cycle as it was, and changeDraft then sees an equal draft
    // and does nothing.
    if (cycle == QStringLiteral("weekly"))
        draft.cycle = CycleTracker::Cycle::weekly;
    else if (cycle == QStringLiteral("monthly"))
        draft.cycle = CycleTracker::Cycle::monthly;
    changeDraft(draft);
}

void MacCycleTrackerEditor::setWeeklyDueWeekday(int weekday)
{
    // An out-of-range weekday is ignored; the weekly due day always stays between 1 and 7.
    if (!isWeekday(weekday))
        return;
    MacCycleTrackerDraft draft = m_draft;
    draft.weeklyDueWeekday = weekday;
    changeDraft(draft);
}

void MacCycleTrackerEditor::setCheckpointWeekday(int weekday)
{
    MacCycleTrackerDraft draft = m_draft;
    // checkpointOptions lists "No checkpoint" first and then the days, so a picker index equals
    // this value: index 2 sets Monday, and 0 or any out-of-range value clears the checkpoint.
    draft.monthlyCheckpointWeekday = isWeekday(weekday) ? std::optional<qint64>(weekday) : std::nullopt;
    changeDraft(draft);
}

void MacCycleTrackerEditor::setPaceEnabled(bool enabled)
{
    MacCycleTrackerDraft draft = m_draft;
    draft.paceEnabled = enabled;
    // Only a monthly tracker drops its checkpoint here; a weekly draft keeps whatever checkpoint
    // value it holds.
    if (draft.cycle == CycleTracker::Cycle::monthly && !enabled)
        draft.monthlyCheckpointWeekday.reset();
    changeDraft(draft);
}

QString MacCycleTrackerEditor::paceSummary() const
{
    const std::optional<qint64> &checkpoint = m_draft.monthlyCheckpointWeekday;
    // A checkpoint is named only for a monthly tracker with pace on and a valid weekday, e.g. 6
    // gives "Measure progress at each Friday checkpoint."; every other case gets the even-spread
    // text.
    if (m_draft.cycle == CycleTracker::Cycle::monthly && m_draft.paceEnabled && checkpoint && isWeekday(*checkpoint))
        return QStringLiteral("Measure progress at each ") + weekdayNames[*checkpoint - 1]
            + QStringLiteral(" checkpoint.");
    return QStringLiteral("Compare progress with an even spread across the cycle.");
}

QString MacCycleTrackerEditor::nameError() const
{
    // Stays empty until the first save attempt, so a fresh sheet shows no errors.
    return m_attemptedSave && !m_draft.nameIsValid() ? nameErrorText : QString();
}

QString MacCycleTrackerEditor::targetError() const
{
    return m_attemptedSave && !m_draft.targetIsValid() ? targetErrorText : QString();
}

QString MacCycleTrackerEditor::saveButtonTitle() const
{
    if (m_saving)
        return QStringLiteral("Saving…");
    return m_tracker ? QStringLiteral("Save Changes") : QStringLiteral("Create Tracker");
}

QString MacCycleTrackerEditor::ownerCountText() const
{
    // Counts the draft's assignees, not the candidates: 0 gives "Unassigned", 1 gives "1 person
    // assigned", 3 gives "3 people assigned".
    const qsizetype count = m_draft.assigneeIds.size();
    if (count == 0)
        return QStringLiteral("Unassigned");
    if (count == 1)
        return QStringLiteral("1 person assigned");
    return QString::number(count) + QStringLiteral(" people assigned");
}

QVariantList MacCycleTrackerEditor::owners() const
{
    QVariantList rows;
    for (const Profile &profile : m_candidates) {
        // The id is sent as upper-case text, and toggleOwner parses that same text back.
        rows.append(QVariantMap{{QStringLiteral("id"), UuidText::upper(profile.id)},
                                {QStringLiteral("title"), profile_names::displayName(profile)},
                                {QStringLiteral("isSelected"), m_draft.assigneeIds.contains(profile.id)}});
    }
    return rows;
}

QStringList MacCycleTrackerEditor::weekdayOptions()
{
    return weekdayNames;
}

QVariantList MacCycleTrackerEditor::cycleOptions()
{
    return {QVariantMap{{QStringLiteral("value"), QStringLiteral("weekly")},
                        {QStringLiteral("title"), QStringLiteral("Weekly")}},
            QVariantMap{{QStringLiteral("value"), QStringLiteral("monthly")},
                        {QStringLiteral("title"), QStringLiteral("Monthly")}}};
}

QStringList MacCycleTrackerEditor::checkpointOptions()
{
    return QStringList{QStringLiteral("No checkpoint")} + weekdayNames;
}

void MacCycleTrackerEditor::toggleOwner(const QString &profileId)
{
    const std::optional<QUuid> id = UuidText::parse(profileId);
    if (!id)
        return;
    MacCycleTrackerDraft draft = m_draft;
    // A selected id is removed, including any duplicate copies, and an unselected one is appended,
    // so each call flips one owner.
    if (draft.assigneeIds.contains(*id))
        draft.assigneeIds.removeAll(*id);
    else
        draft.assigneeIds.append(*id);
    changeDraft(draft);
}

void MacCycleTrackerEditor::setSaveError(QString error)
{
    if (error == m_saveError)
        return;
    m_saveError = std::move(error);
    emit saveErrorChanged();
}

void MacCycleTrackerEditor::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

void MacCycleTrackerEditor::save()
{
    if (m_saving)
        return;
    // validationChanged is emitted only on the first attempt, which is when the inline errors
    // start to show.
    if (!m_attemptedSave) {
        m_attemptedSave = true;
        emit validationChanged();
    }
    // The name is checked before the target, so focus goes to the first failing field and only one
    // field is asked for per attempt.
    if (!m_draft.nameIsValid()) {
        emit focusRequested(QStringLiteral("name"));
        return;
    }
    if (!m_draft.targetIsValid()) {
        emit focusRequested(QStringLiteral("target"));
        return;
    }
    // m_saving is set before the save starts, so from here on changeDraft and cancel do nothing
    // until the saver answers.
    setSaving(true);
    setSaveError({});
    zelvor::async::runInBackground(runSave(m_draft));
}

QCoro::Task<> MacCycleTrackerEditor::runSave(MacCycleTrackerDraft draft)
{
    // The weak_ptr is taken before the first suspension, because the editor may be destroyed while
    // the saver runs.
    const std::weak_ptr<bool> alive = m_alive;
    const std::optional<QString> failure = co_await m_saver.saveTracker(m_tracker, std::move(draft));
    if (alive.expired())
        co_return;
    // Saving is turned off before the error is reported or the sheet is dismissed, so the button
    // title and the lock are restored in both cases.
    setSaving(false);
    if (failure) {
        setSaveError(*failure);
        co_return;
    }
    emit dismissed();
}

void MacCycleTrackerEditor::cancel()
{
    if (m_saving)
        return;
    emit dismissed();
}

#include "moc_MacCycleTrackerEditor.cpp"
