#pragma once

#include <QUuid>
#include <QtGlobal>

// Permission to claim the device token for one account, valid while the coordinator's
// generation and active account are unchanged.
struct DeviceTokenClaimTicket {
    quint64 generation = 0;
    QUuid userId;

    friend bool operator==(const DeviceTokenClaimTicket &, const DeviceTokenClaimTicket &) = default;
};
