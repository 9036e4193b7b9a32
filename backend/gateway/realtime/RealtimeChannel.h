#pragma once

#include "Caller.h"
#include "PostgresChangesBinding.h"
#include "RealtimeTopic.h"

#include <QJsonValue>
#include <QList>
#include <QString>

// One joined channel of a socket: its topic, the join_ref its frames carry, the changes it
// subscribed to and the identity (token claims) its rows are checked under.
struct RealtimeChannel {
    QString topic;
    RealtimeTopic parsedTopic;
    QJsonValue joinRef;
    QList<PostgresChangesBinding> bindings;
    Caller caller;
    qint64 expiresAt = 0; // the token's "exp" in seconds since 1970; 0 when it has none
};
