#pragma once

#include "models/LinkEntry.h"

#include <QtCore/QString>

#include <optional>

// Adding an entry to one of the lists a task keeps in its row, the one way every page does it.
// Each gives the column's new text, or none when the typed text is blank and nothing changes.

// A checklist entry with the fully trimmed text, not done, appended to the "subtasks" text.
std::optional<QString> appendingSubtask(const std::optional<QString> &subtasksText, const QString &typedText);

// A note with the fully trimmed text appended to the "notes" text, joined by line feeds.
std::optional<QString> appendingNote(const std::optional<QString> &notesText, const QString &typedNote);

// The link a typed address and title add: the normalised address, titled with the trimmed title,
// else its host label, else the address itself.
std::optional<LinkEntry> typedTaskLink(const QString &typedUrl, const QString &typedTitle);

// The "description" text with the typed link appended, always in the JSON form.
std::optional<QString> appendingTaskLink(const std::optional<QString> &descriptionText, const QString &typedUrl,
                                         const QString &typedTitle);
