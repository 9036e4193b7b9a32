#include "platform/update/UpdateFeed.h"

#include <QtCore/QXmlStreamReader>

#include <stdexcept>

namespace zelvor::update {

namespace {

UpdateItem readItem(QXmlStreamReader &reader)
{
    UpdateItem item;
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

} // namespace

QList<UpdateItem> UpdateFeed::parse(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QList<UpdateItem> items;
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
            if (!item.displayVersion.isEmpty())
                items.append(item);
        }
    }
    if (reader.hasError())
        throw std::runtime_error("the update feed is malformed: " + reader.errorString().toStdString());
    return items;
}

std::optional<UpdateItem> UpdateFeed::newestUpdate(const QList<UpdateItem> &items, const QString &installed)
{
    std::optional<UpdateItem> newest;
    for (const UpdateItem &item : items) {
        if (item.downloadPage.scheme() != u"https" || item.downloadPage.host().isEmpty())
            continue;
        if (compareVersions(item.displayVersion, installed) <= 0)
            continue;
        if (!newest || compareVersions(item.displayVersion, newest->displayVersion) > 0)
            newest = item;
    }
    return newest;
}

int UpdateFeed::compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    for (qsizetype index = 0; index < std::max(left.size(), right.size()); ++index) {
        const qulonglong l = index < left.size() ? left.at(index).toULongLong() : 0;
        const qulonglong r = index < right.size() ? right.at(index).toULongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace zelvor::update
