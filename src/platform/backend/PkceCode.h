#pragma once

#include <QString>

namespace zelvor::backend {

// A proof key for a code exchange (RFC 7636): a random verifier kept by the client and its
// S256 challenge sent with the request that starts a code flow.
struct PkceCode {
    QString verifier;
    QString challenge;
    QString method = QStringLiteral("s256");

    static PkceCode generate();
    static QString challengeFor(const QString &verifier);
};

} // namespace zelvor::backend
