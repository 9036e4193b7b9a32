#pragma once

#include "platform/update/UpdateItem.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace zelvor::update {

// The update feed: an RSS document whose items each name a release,
//
//   <rss version="2.0"><channel>
//     <item><title>Zelvor 1.2</title><version>1.2</version><link>https://…/download</link></item>
//   </channel></rss>
//
// signed as a whole with Ed25519; the base64 signature is served beside the feed, at the feed's
// address followed by ".sig".
class UpdateFeed {
public:
    // Items with a version; throws std::runtime_error naming what is wrong with the document.
    static QList<UpdateItem> parse(const QByteArray &xml);
    // The newest item that is strictly newer than `installed` and downloads over https.
    static std::optional<UpdateItem> newestUpdate(const QList<UpdateItem> &items, const QString &installed);
    // Compares dotted version texts number by number ("1.10" is newer than "1.9"); missing
    // numbers count as 0 and a non-numeric part counts as 0.
    static int compareVersions(const QString &a, const QString &b);
};

} // namespace zelvor::update
