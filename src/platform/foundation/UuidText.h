#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>
#include <string>
#include <string_view>

// The 36-character text form of UUIDs ("8-4-4-4-12" hexadecimal digits, either letter case).
class UuidText {
public:
    // Strict: exactly 36 characters, dashes at their places, hexadecimal digits elsewhere;
    // no braces, no "urn:uuid:" prefix, no surrounding white space.
    static std::optional<QUuid> parse(std::string_view text);
    static std::optional<QUuid> parse(const QString &text);

    static std::string lowerUtf8(const QUuid &uuid);
    static std::string upperUtf8(const QUuid &uuid);
    static QString lower(const QUuid &uuid);
    static QString upper(const QUuid &uuid);

    // Orders as the canonical texts do (either case, the same for both): negative, zero or positive.
    static int compare(const QUuid &a, const QUuid &b);
};
