/*
 * Reads the RSS update feed into items and picks the newest release above the installed version.
 * parse walks the rss, channel and item elements with one stream reader, and drops items whose
 * version is malformed. compareVersions splits each version into dotted numbers and a pre-release
 * tail. It compares the numbers by value and breaks ties on the tail.
 */
#include "platform/update/UpdateFeed.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <stdexcept>

namespace zelvor::update {

namespace {

UpdateItem readItem(QXmlStreamReader &reader)
{
    UpdateItem item;
    // If version or link appears more than once, the last one is kept; any other child, such as
    // title, is skipped whole.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"version")
            item.displayVersion = reader.readElementText().trimmed();
        else if (reader.name() == u"link")
            item.downloadPage = QUrl(reader.readElementText().trimmed(), QUrl::StrictMode);
        else
            reader.skipCurrentElement();
    }
    return item;
}

// "2.4-beta.2" as its numbers {"2", "4"} and its pre-release "beta.2".
struct ParsedVersion {
    QStringList numbers;
    QString preRelease;
};

// Tracing "1.2.": it reads "1", reads "2", then stops because the final dot has no digit after it.
// The leftover "." is stripped, so "1.2." equals "1.2".
ParsedVersion parseVersion(const QString &version)
{
    ParsedVersion parsed;
    qsizetype index = 0;
    while (index < version.size()) {
        qsizetype end = index;
        while (end < version.size() && version.at(end).isDigit())
            ++end;
        // Text that does not start with a digit yields no numbers, and all of it becomes the
        // pre-release.
        if (end == index)
            break;
        parsed.numbers.append(version.mid(index, end - index));
        index = end;
        // A dot goes on to the next number only when one follows it.
        if (index + 1 < version.size() && version.at(index) == u'.' && version.at(index + 1).isDigit())
            ++index;
        else
            break;
    }
    QString rest = version.mid(index);
    while (rest.startsWith(u'-') || rest.startsWith(u'.'))
        rest.remove(0, 1);
    parsed.preRelease = rest;
    return parsed;
}

// Digit texts by value, whatever their length ("010" equals "10", absent counts as 0).
int compareNumbers(QString left, QString right)
{
    const auto trimmed = [](QString &digits) {
        qsizetype zeros = 0;
        while (zeros < digits.size() && digits.at(zeros) == u'0')
            ++zeros;
        digits.remove(0, zeros);
    };
    // With leading zeros gone, the longer text is the larger number, so values of any length
    // compare without conversion. For example, "10" beats "9" by length, "007" equals "7", and "0"
    // and an absent number both end up empty.
    trimmed(left);
    trimmed(right);
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    const int order = left.compare(right);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Runs of digits by value, runs of letters without regard to case, separators ignored: "beta2"
// before "beta10", "beta" before "rc", "beta" before "beta1".
int comparePreReleases(const QString &left, const QString &right)
{
    static const QRegularExpression runs(QStringLiteral("[0-9]+|[A-Za-z]+"));
    QRegularExpressionMatchIterator l = runs.globalMatch(left);
    QRegularExpressionMatchIterator r = runs.globalMatch(right);
    while (l.hasNext() && r.hasNext()) {
        const QString a = l.next().captured();
        const QString b = r.next().captured();
        const bool aDigits = a.at(0).isDigit();
        const bool bDigits = b.at(0).isDigit();
        // A digit run sorts before a letter run in the same place, and separators never match, so
        // "rc.1" equals "rc1".
        int order = 0;
        if (aDigits && bDigits)
            order = compareNumbers(a, b);
        else if (aDigits != bDigits)
            order = aDigits ? -1 : 1;
        else
            order = a.compare(b, Qt::CaseInsensitive);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    // When all shared runs are equal, the side with runs left over is newer.
    if (l.hasNext() == r.hasNext())
        return 0;
    return l.hasNext() ? 1 : -1;
}

} // namespace

QList<UpdateItem> UpdateFeed::parse(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QList<UpdateItem> items;
    // Any root other than rss, or an empty document, throws before items are read.
    if (!reader.readNextStartElement() || reader.name() != u"rss")
        throw std::runtime_error("the update feed is not an RSS document");
    while (reader.readNextStartElement()) {
        if (reader.name() != u"channel") {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != u"item") {
                reader.skipCurrentElement();
                continue;
            }
            UpdateItem item = readItem(reader);
            if (isWellFormedVersion(item.displayVersion))
                items.append(item);
        }
    }
    // readNextStartElement stops at the first XML error, so a broken document ends the loops and
    // throws here instead of giving a short list.
    if (reader.hasError())
        throw std::runtime_error("the update feed is malformed: " + reader.errorString().toStdString());
    return items;
}

std::optional<UpdateItem> UpdateFeed::newestUpdate(const QList<UpdateItem> &items, const QString &installed)
{
    // With installed "1.2" and items "1.3-beta", "1.3" and "1.2.1": "1.3-beta" is taken first,
    // "1.3" then beats it as a release, and "1.2.1" is not newer than that. Among equal versions,
    // the first one seen stays.
    std::optional<UpdateItem> newest;
    for (const UpdateItem &item : items) {
        if (item.downloadPage.scheme() != u"https" || item.downloadPage.host().isEmpty()
            || !isWellFormedVersion(item.displayVersion))
            continue;
        if (compareVersions(item.displayVersion, installed) <= 0)
            continue;
        if (!newest || compareVersions(item.displayVersion, newest->displayVersion) > 0)
            newest = item;
    }
    return newest;
}

bool UpdateFeed::isWellFormedVersion(const QString &version)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9][0-9A-Za-z.-]{0,31}$"));
    return pattern.match(version).hasMatch();
}

int UpdateFeed::compareVersions(const QString &a, const QString &b)
{
    const ParsedVersion left = parseVersion(a);
    const ParsedVersion right = parseVersion(b);
    // Missing numbers count as zero, so "1.2" and "1.2.0" tie here and the pre-release decides.
    for (qsizetype index = 0; index < std::max(left.numbers.size(), right.numbers.size()); ++index) {
        const QString l = index < left.numbers.size() ? left.numbers.at(index) : QString();
        const QString r = index < right.numbers.size() ? right.numbers.at(index) : QString();
        if (const int order = compareNumbers(l, r))
            return order;
    }
    // A release is newer than any of its pre-releases.
    if (left.preRelease.isEmpty() || right.preRelease.isEmpty())
        return left.preRelease.isEmpty() == right.preRelease.isEmpty() ? 0 : (left.preRelease.isEmpty() ? 1 : -1);
    return comparePreReleases(left.preRelease, right.preRelease);
}

} // namespace zelvor::update
