#pragma once

#include <QtCore/QString>

// One subtask, note or link row of the panel, by its index in the task's stored list.
struct MacPanelItemRow {
    int index = 0;
    QString text;        // the subtask's text, the note line, or the link's label
    bool done = false;   // subtasks
    QString url;         // links: the stored address, shown as the label's tooltip when it opens
    QString openableUrl; // links: the address handed to the desktop; empty when it may not open
    QString titleDraft;  // links: the title an edit starts with
    bool hasRule = false;

    friend bool operator==(const MacPanelItemRow &, const MacPanelItemRow &) = default;
};
