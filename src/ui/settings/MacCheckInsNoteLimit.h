#pragma once

#include <QtCore/QString>

// The check-ins page note's limit in characters as people see them (grapheme clusters), so an
// emoji or an accented letter counts once.
class MacCheckInsNoteLimit {
public:
    static constexpr int maximum = 2000;

    struct Cut {
        QString text;
        int cursor = 0;
        bool operator==(const Cut &) const = default;
    };

    static int count(const QString &text);
    // "123/2000".
    static QString counterText(const QString &text);
    // The text cut to the limit, the cursor kept where it was (or at the new end). While an input
    // method is composing nothing is cut: the composition is not text yet.
    static Cut cut(const QString &text, int cursor, bool composing);
};
