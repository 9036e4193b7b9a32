#pragma once

#include "models/CheckIn.h"
#include "models/Profile.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/checkins/MacCheckInsModel.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

#include <optional>

// Every text and rule of the Check-ins page that depends on its state: which body shows, the
// titles and messages of today against a past day, the composer's prompt and button, the delete
// confirmation and the times of a check-in. Pure functions.
namespace check_ins_page_texts {

// "spinner", "unavailable", "failure" or "page"; a failure never covers check-ins on screen.
QString content(const MacCheckInsModel::LoadState &state, bool hasEntries);
QString unavailableMessage(const std::optional<Profile> &viewer);

QString notCheckedInTitle(bool isToday);
QString checkedInTitle(bool isToday);
QString emptyTitle(bool isToday);
QString emptyMessage(bool isToday, QDate day, const QLocale &locale);
QString subtitle(bool isToday, QDate day, const QLocale &locale);

// The composer: a follow-up once the user checked in on the viewed day.
QString prompt(bool hasOwnCheckIn, bool isToday, QDate day, const QLocale &locale);
QString submitLabel(bool hasOwnCheckIn);
bool canSubmit(const QString &draft, bool isSubmitting);

QString deleteMessage(const std::optional<CheckIn> &target, const QUuid &userId,
                      const QHash<QUuid, Profile> &profilesById);

// A check-in's time on its 12-hour clock ("2:05") and the locale's day period ("PM"), in every
// locale: the time column reads like a wall clock.
QString clockText(Timestamp time, const QTimeZone &zone);
QString periodText(Timestamp time, const QTimeZone &zone, const QLocale &locale);
// The locale's short time ("2:05 PM", "14:05").
QString shortTime(Timestamp time, const QTimeZone &zone, const QLocale &locale);
QString checkedInAt(Timestamp time, const QTimeZone &zone, const QLocale &locale);
// Abbreviated date with the short time ("Mar 3, 2026, 2:05 PM").
QString dateAndTime(Timestamp time, const QTimeZone &zone, const QLocale &locale);
// Abbreviated date ("Mar 3, 2026").
QString shortDate(Timestamp time, const QTimeZone &zone, const QLocale &locale);

} // namespace check_ins_page_texts
