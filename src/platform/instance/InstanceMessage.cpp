/*
 * Builds the request and answer bytes in the framing InstanceMessage describes, and checks a
 * request's header before the reader waits for its text.
 */
#include "platform/instance/InstanceMessage.h"

#include <QtCore/QtEndian>

namespace zelvor::instance {

namespace {

// Four big-endian length bytes, then the bytes themselves.
QByteArray lengthPrefixed(const QByteArray &bytes)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(bytes.size()), out.data());
    return out + bytes;
}

} // namespace

QByteArray InstanceMessage::encode() const
{
    return QByteArray(1, static_cast<char>(kind)) + lengthPrefixed(text.toUtf8());
}

QByteArray InstanceMessage::encodeAnswer(const QString &error)
{
    return lengthPrefixed(error.toUtf8());
}

std::optional<qint64> InstanceMessage::payloadLength(const QByteArray &header)
{
    if (header.size() < headerBytes)
        return std::nullopt;
    const char kind = header.at(0);
    // An unknown kind gives nothing, the same as a short header; the server tells the two apart by
    // counting the bytes available.
    if (kind != static_cast<char>(Kind::activate) && kind != static_cast<char>(Kind::addSelection))
        return std::nullopt;
    return qint64(qFromBigEndian<quint32>(header.constData() + 1));
}

} // namespace zelvor::instance
