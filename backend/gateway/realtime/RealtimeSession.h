#pragma once

#include "Caller.h"
#include "PhoenixMessage.h"
#include "RealtimeChange.h"
#include "RealtimeChannel.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class Jwt;
class TableCatalog;
struct TableInfo;

// The Phoenix channels protocol of one realtime socket: joins with postgres_changes
// subscriptions, heartbeats, token updates and leaves. It owns no socket: frames go out
// through the send callback and a protocol violation through the close callback, so the
// protocol is exercised without a server.
class RealtimeSession {
public:
    using Send = std::function<void(const QByteArray &frame)>;
    using Close = std::function<void(int code, const QString &reason)>;

    // apiKeyCaller: the identity of the socket's API key, used by joins without a token.
    RealtimeSession(PhoenixMessage::Format format, Caller apiKeyCaller, const Jwt &jwt, TableCatalog &catalog,
                    Send send, Close close);

    void handleText(const QByteArray &text, qint64 nowSeconds);

    // The bindings of every joined channel that want this change (event, table and filter).
    struct Match {
        QString topic;
        QList<qint64> bindingIds;
    };
    QList<Match> match(const RealtimeChange &change, const TableInfo &table) const;
    const RealtimeChannel *channel(const QString &topic) const;
    const QMap<QString, RealtimeChannel> &channels() const { return m_channels; }

    void sendChange(const QString &topic, const QList<qint64> &bindingIds, const RealtimeChange &change,
                    const TableInfo &table);
    // Closes the channels whose token expired, telling the client why.
    void expireTokens(qint64 nowSeconds);
    // Ends a channel that may have missed changes with phx_error; clients join it again.
    void failChannel(const QString &topic);

    static QJsonObject changePayload(const QList<qint64> &bindingIds, const RealtimeChange &change,
                                     const TableInfo &table);
    static bool filterMatches(const ChangeFilter &filter, const RealtimeChange &change, const TableInfo &table);

private:
    void handle(const PhoenixMessage &message, qint64 nowSeconds);
    void join(const PhoenixMessage &message, qint64 nowSeconds);
    void leave(const PhoenixMessage &message);
    void updateToken(const PhoenixMessage &message, qint64 nowSeconds);
    void refuse(const PhoenixMessage &message, const QString &reason);
    // Tells the client the channel is over: a system error message, then phx_close.
    void shutChannel(const QString &topic, const QString &reason);
    void push(const PhoenixMessage &message);

    struct Identity {
        Caller caller;
        qint64 expiresAt = 0;
        QString error;
    };
    Identity identify(const QJsonValue &token, qint64 nowSeconds) const;

    PhoenixMessage::Format m_format;
    Caller m_apiKeyCaller;
    const Jwt &m_jwt;
    TableCatalog &m_catalog;
    Send m_send;
    Close m_close;
    QMap<QString, RealtimeChannel> m_channels;
};
