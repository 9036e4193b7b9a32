#pragma once

#include <QByteArray>

namespace zelvor::security {

// Bytes from the operating system's cryptographically secure generator.
class SecureRandom {
public:
    // Throws std::runtime_error when the generator fails (it never hands out weak bytes).
    static QByteArray bytes(int count);
};

} // namespace zelvor::security
