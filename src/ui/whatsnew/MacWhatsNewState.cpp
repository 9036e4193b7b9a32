/*
 * Serves the What's New button and popover from one stored setting, the date of the newest notes
 * the user marked read, together with the release notes compiled into the application. The unread
 * flag and both texts are recomputed from that setting on every read, so none of them is cached.
 * The defaults' changed signal, filtered to this one key, is what tells bindings to read them
 * again. The same object also lists the notes as a flat list model with one row per day, newest
 * first.
 */
#include "ui/whatsnew/MacWhatsNewState.h"

#include "platform/settings/UserDefaults.h"
#include "ui/whatsnew/MacWhatsNewReleaseNotes.h"

#include <QtCore/QVariantMap>

MacWhatsNewState::MacWhatsNewState(zelvor::settings::UserDefaults &defaults, QObject *parent)
    : QAbstractListModel(parent), m_defaults(defaults)
{
    // markAllRead emits nothing itself; the read state's notification comes only through this
    // connection, whoever writes the key.
    connect(&m_defaults, &zelvor::settings::UserDefaults::changed, this, [this](const QString &key) {
        if (key == QLatin1String(lastReadDateKey))
            emit readStateChanged();
    });
}

QString MacWhatsNewState::lastReadDate() const
{
    // A missing setting reads as an empty string, which the release notes' rule counts as nothing
    // marked read.
    return m_defaults.string(QString::fromLatin1(lastReadDateKey)).value_or(QString());
}

bool MacWhatsNewState::hasUnread() const
{
    return MacWhatsNewReleaseNotes::hasUnread(lastReadDate());
}

QString MacWhatsNewState::buttonLabel() const
{
    return hasUnread() ? QStringLiteral("What's New, unread") : QStringLiteral("What's New");
}

QString MacWhatsNewState::footerTooltip() const
{
    return hasUnread() ? QStringLiteral("Mark all release notes as read")
                       : QStringLiteral("You have already marked all release notes as read");
}

void MacWhatsNewState::markAllRead()
{
    // Stores the newest release date, not today's date, so notes dated later than it show as
    // unread again.
    m_defaults.setString(QString::fromLatin1(lastReadDateKey), MacWhatsNewReleaseNotes::newestReleaseDate);
}

int MacWhatsNewState::rowCount(const QModelIndex &parent) const
{
    // Flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(MacWhatsNewReleaseNotes::days().size());
}

QVariant MacWhatsNewState::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from other models, out-of-range rows and child indexes before at() would see
    // them.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacWhatsNewDay &day = MacWhatsNewReleaseNotes::days().at(index.row());
    switch (role) {
    case DateRole:
        return day.date;
    case LabelRole:
        return day.label;
    case IsFirstRole:
        // Row 0 is the newest day, since the notes are listed newest first.
        return index.row() == 0;
    case EntriesRole: {
        // A day holds a handful of notes: the section lays them out in full.
        QVariantList entries;
        for (const MacWhatsNewEntry &entry : day.entries) {
            entries.append(QVariantMap{
                {QStringLiteral("title"), entry.title},
                {QStringLiteral("paragraphs"), entry.detail.split(QStringLiteral("\n\n"))},
                {QStringLiteral("badge"), badgeWord(entry.category).toUpper()},
                {QStringLiteral("tone"), badgeTone(entry.category)},
                {QStringLiteral("symbol"), entry.symbol},
            });
        }
        return entries;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> MacWhatsNewState::roleNames() const
{
    return {{DateRole, "date"}, {LabelRole, "label"}, {IsFirstRole, "isFirst"}, {EntriesRole, "entries"}};
}

#include "moc_MacWhatsNewState.cpp"
