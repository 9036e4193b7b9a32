#pragma once

#include <QByteArray>

namespace zelvor::security {

// SHA-256 digests (32 bytes).
class Sha256 {
public:
    static constexpr int digestSize = 32;
    static QByteArray hash(const QByteArray &data);
};

} // namespace zelvor::security
