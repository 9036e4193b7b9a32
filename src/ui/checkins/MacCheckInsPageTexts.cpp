/*
 * Implements the page's texts as stateless branches on their arguments. Dates go through
 * formatDateFromTemplate with a skeleton and the caller's locale. clockText builds its 12-hour
 * clock by hand instead of from the locale.
 */
#include "ui/checkins/MacCheckInsPageTexts.h"

#include "design/ProfileNames.h"
#include "services/domain/DateTemplateFormat.h"

#include <QtCore/QDateTime>

namespace check_ins_page_texts {

using Kind = MacCheckInsModel::LoadState::Kind;

QString content(const MacCheckInsModel::LoadState &state, bool hasEntries)
{
    // Once entries exist, loading and error keep the page on screen, so a reload or a failed
    // refresh does not blank the list. For example, error with three entries gives "page", and
    // error with none gives "failure".
    switch (state.kind) {
    case Kind::idle:
        return QStringLiteral("spinner");
    case Kind::loading:
        return hasEntries ? QStringLiteral("page") : QStringLiteral("spinner");
    case Kind::loaded:
        return QStringLiteral("page");
    case Kind::disabled:
        return QStringLiteral("unavailable");
    case Kind::error:
        return hasEntries ? QStringLiteral("page") : QStringLiteral("failure");
    }
    // Reached only for a value outside the named kinds; it falls back to the spinner.
    return QStringLiteral("spinner");
}

QString unavailableMessage(const std::optional<Profile> &viewer)
{
    // Only a viewer whose role is pm gets the settings hint; no profile, or any other role, gets
    // the message about the project manager.
    if (viewer && viewer->role == Profile::Role::pm)
        return QStringLiteral("You can turn daily check-ins back on in Project settings on the web.");
    return QStringLiteral("Your project manager has turned off daily check-ins for this team.");
}

QString notCheckedInTitle(bool isToday)
{
    return isToday ? QStringLiteral("Not checked in today") : QStringLiteral("Did not check in");
}

QString checkedInTitle(bool isToday)
{
    return isToday ? QStringLiteral("Checked in today") : QStringLiteral("Checked in");
}

QString emptyTitle(bool isToday)
{
    return isToday ? QStringLiteral("No check-ins yet today") : QStringLiteral("No check-ins");
}

QString emptyMessage(bool isToday, QDate day, const QLocale &locale)
{
    if (isToday)
        return QStringLiteral("Be the first. Write what you are working on above.");
    return QStringLiteral("Nobody posted an update on %1.")
        .arg(formatDateFromTemplate(day, QStringLiteral("yMMMMd"), locale));
}

QString subtitle(bool isToday, QDate day, const QLocale &locale)
{
    if (isToday)
        return QStringLiteral("What everyone is working on today. Resets at midnight.");
    // A past day shows its full date with the weekday, from the yMMMMEEEEd skeleton.
    return formatDateFromTemplate(day, QStringLiteral("yMMMMEEEEd"), locale);
}

QString prompt(bool hasOwnCheckIn, bool isToday, QDate day, const QLocale &locale)
{
    // An own check-in takes precedence over the day: once one is posted, the prompt asks for a
    // follow-up on today and past days alike.
    if (hasOwnCheckIn)
        return QStringLiteral("Anything else you worked on or want the team to know?");
    if (isToday)
        return QStringLiteral("What are you working on today?");
    return QStringLiteral("What were you working on %1?")
        .arg(formatDateFromTemplate(day, QStringLiteral("MMMd"), locale));
}

QString submitLabel(bool hasOwnCheckIn)
{
    return hasOwnCheckIn ? QStringLiteral("Send update") : QStringLiteral("Check in");
}

bool canSubmit(const QString &draft, bool isSubmitting)
{
    // A draft of only whitespace cannot be posted; for example, "  \n" trims to empty and gives
    // false.
    return !isSubmitting && !draft.trimmed().isEmpty();
}

QString deleteMessage(const std::optional<CheckIn> &target, const QUuid &userId,
                      const QHash<QUuid, Profile> &profilesById)
{
    if (!target)
        return {};
    // Someone else's check-in gets the author's name from the profiles, or "This person" when the
    // author has no profile there. Follow-ups are counted only for the user's own check-in.
    if (target->userId != userId) {
        const auto author = profilesById.constFind(target->userId);
        const QString name =
            author == profilesById.constEnd() ? QStringLiteral("This person") : profile_names::displayName(*author);
        return name + QStringLiteral("'s check-in will be removed for everyone.");
    }
    // An absent updates list counts as zero follow-ups.
    const qsizetype followUps = target->updates ? target->updates->size() : 0;
    if (followUps == 0)
        return QStringLiteral("Your check-in will be removed for everyone.");
    // The plural ending is left off at one: a count of 1 gives "its 1 follow-up message", and 3
    // gives "its 3 follow-up messages".
    return QStringLiteral("Your check-in and its %1 follow-up message%2 will be removed for everyone.")
        .arg(followUps)
        .arg(followUps == 1 ? QString() : QStringLiteral("s"));
}

QString clockText(Timestamp time, const QTimeZone &zone)
{
    const QTime local = time.toQDateTime(zone).time();
    // Hours 0 and 12 become 12, and the others are taken mod 12, so 0 gives 12, 13 gives 1 and 23
    // gives 11. Minutes are padded to two digits, so 14:05 reads "2:05".
    const int hour = local.hour() % 12 == 0 ? 12 : local.hour() % 12;
    return QStringLiteral("%1:%2").arg(hour).arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString periodText(Timestamp time, const QTimeZone &zone, const QLocale &locale)
{
    // The period follows the same local hour: before 12 is the locale's AM text, otherwise its PM
    // text.
    return time.toQDateTime(zone).time().hour() < 12 ? locale.amText() : locale.pmText();
}

QString shortTime(Timestamp time, const QTimeZone &zone, const QLocale &locale)
{
    return formatTimeFromTemplate(time.toQDateTime(zone).time(), QStringLiteral("jmm"), locale);
}

QString checkedInAt(Timestamp time, const QTimeZone &zone, const QLocale &locale)
{
    return QStringLiteral("Checked in at %1").arg(shortTime(time, zone, locale));
}

QString dateAndTime(Timestamp time, const QTimeZone &zone, const QLocale &locale)
{
    return QStringLiteral("%1, %2").arg(shortDate(time, zone, locale), shortTime(time, zone, locale));
}

QString shortDate(Timestamp time, const QTimeZone &zone, const QLocale &locale)
{
    return formatDateFromTemplate(time.toQDateTime(zone).date(), QStringLiteral("yMMMd"), locale);
}

} // namespace check_ins_page_texts
