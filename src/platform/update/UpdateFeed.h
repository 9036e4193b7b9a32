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
    // Items with a well-formed version (others are left out); throws std::runtime_error naming
    // what is wrong with the document.
    static QList<UpdateItem> parse(const QByteArray &xml);
    // At most 32 characters, all digits, ASCII letters, dots and hyphens, starting with a digit.
    static bool isWellFormedVersion(const QString &version);
    // The newest item that is strictly newer than `installed` and downloads over https.
    static std::optional<UpdateItem> newestUpdate(const QList<UpdateItem> &items, const QString &installed);
    // Compares versions by their dotted numbers ("1.10" is newer than "1.9", missing numbers count
    // as 0); what follows the numbers ("2.4-beta", "2.4rc1") marks a pre-release, older than its
    // release, and pre-releases of one release compare by their runs of letters and of digits.
    static int compareVersions(const QString &a, const QString &b);
};

} // namespace zelvor::update
