#pragma once

#include <QtCore/QString>

#include <optional>

// The start of a new task taken from text selected in another application: the first non-blank
// line as the title, the rest as notes.
struct MacQuickAddPrefill {
    QString title;
    std::optional<QString> notes;

    // Nothing when the text holds no non-blank line.
    static std::optional<MacQuickAddPrefill> fromSelection(const QString &text);

    friend bool operator==(const MacQuickAddPrefill &, const MacQuickAddPrefill &) = default;
};
