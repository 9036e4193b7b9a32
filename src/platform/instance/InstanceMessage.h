#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class QIODevice;

namespace zelvor::instance {

// One request between two instances on the local socket: a kind byte, a 4-byte big-endian
// length and that many bytes of UTF-8 text. The answer is a length and UTF-8 text, empty when
// the request was taken.
struct InstanceMessage {
    enum class Kind : char { activate = 'A', addSelection = 'S' };

    // Text from outside is composer text, never more than this.
    static constexpr qint64 maximumTextBytes = 1024 * 1024;
    static constexpr int headerBytes = 5;
    // The answer to text that is no selection, also to text above the limit.
    static inline const QString unreadableSelectionText =
        QStringLiteral("Zelvor could not read the selected text. Select some text and try again.");

    Kind kind = Kind::activate;
    QString text;

    QByteArray encode() const;
    static QByteArray encodeAnswer(const QString &error);
    // The text's length from a complete header, or nothing when the header is not one.
    static std::optional<qint64> payloadLength(const QByteArray &header);
};

} // namespace zelvor::instance
