#pragma once

#include <QtCore/QString>

// What a ping achieved; NotificationAPIService::pingOutcomeMessage words it for the page.
struct PingOutcome {
    enum class Kind {
        sent,               // every recipient was pinged
        partiallySent,      // some requests failed, at least one went out
        accountChanged,     // the signed-in account stopped being the sender
        failed,             // nothing was pinged
        nobodyElseAssigned, // no assignee besides the sender
    };

    Kind kind = Kind::failed;
    int pinged = 0;
    int failedCount = 0;
    QString message; // `failed` only

    static PingOutcome sent(int pinged) { return {Kind::sent, pinged, 0, {}}; }
    static PingOutcome partiallySent(int pinged, int failed) { return {Kind::partiallySent, pinged, failed, {}}; }
    static PingOutcome accountChanged(int pinged) { return {Kind::accountChanged, pinged, 0, {}}; }
    static PingOutcome failure(QString message) { return {Kind::failed, 0, 0, std::move(message)}; }
    static PingOutcome nobodyElseAssigned() { return {Kind::nobodyElseAssigned, 0, 0, {}}; }

    // How every page shows the outcome's sentence: as an error unless everyone was pinged. The
    // row menu and the detail panel read it here so that they never disagree.
    bool showsAsError() const { return kind != Kind::sent; }

    friend bool operator==(const PingOutcome &, const PingOutcome &) = default;
};
