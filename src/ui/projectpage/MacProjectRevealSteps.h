#pragma once

#include "models/TaskItem.h"
#include "ui/projectpage/MacProjectReveal.h"
#include "ui/shell/MacListAnchor.h"

#include <QtCore/QString>

#include <optional>

// What a project page does for a reveal: how it stands for an attempt, and the steps an attempt
// takes on it.
class MacProjectRevealSteps {
public:
    virtual ~MacProjectRevealSteps() = default;

    // The page as an attempt sees it; the runner adds whether it already fetched for the request.
    virtual MacProjectReveal::Page revealPage() const = 0;
    // Opens what the attempt asks for (the tasks section, the completed section and group) and
    // lays the column out again.
    virtual void openForReveal(const MacProjectReveal::Attempt &attempt) = 0;
    // Expands the found task's row and scrolls its anchor to the top.
    virtual void showRevealed(const TaskItem &task, const std::optional<MacListAnchor> &anchor) = 0;
    virtual void showStatus(const QString &message, bool isError) = 0;
};
