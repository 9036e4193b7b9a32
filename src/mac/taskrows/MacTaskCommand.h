/*
 * Names the eight commands of the Task menu and gives each one a fixed raw name through
 * RawValueTraits. The command target uses that raw name to show a waiting command to the page as
 * text.
 */
#pragma once

#include "platform/foundation/RawValueTraits.h"

#include <array>
#include <string_view>
#include <utility>

// The commands of the menu bar's Task menu, which the page on screen performs on its own list.
enum class MacTaskCommand {
    toggleExpanded,
    rename,
    duplicate,
    toggleSelectMode,
    selectAll,
    toggleComplete,
    togglePriority,
    requestDelete,
};

template <>
struct RawValueTraits<MacTaskCommand> {
    static constexpr std::string_view typeName = "MacTaskCommand";
    // Keep one pair for each enumerator, with its text spelled like the enumerator. The array
    // length 8 has to grow with any new case, and this text is what the target's `pending`
    // property exposes.
    static constexpr std::array<std::pair<MacTaskCommand, std::string_view>, 8> cases{{
        {MacTaskCommand::toggleExpanded, "toggleExpanded"},
        {MacTaskCommand::rename, "rename"},
        {MacTaskCommand::duplicate, "duplicate"},
        {MacTaskCommand::toggleSelectMode, "toggleSelectMode"},
        {MacTaskCommand::selectAll, "selectAll"},
        {MacTaskCommand::toggleComplete, "toggleComplete"},
        {MacTaskCommand::togglePriority, "togglePriority"},
        {MacTaskCommand::requestDelete, "requestDelete"},
    }};
};
