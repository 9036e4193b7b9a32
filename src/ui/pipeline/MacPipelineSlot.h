#pragma once

#include <QtCore/QString>

// Where a card shows in its lane. A task that moves between slots is a different card view.
enum class MacPipelineSlot { working, upNext, reordering, pool };

inline QString macPipelineSlotName(MacPipelineSlot slot)
{
    switch (slot) {
    case MacPipelineSlot::working:
        return QStringLiteral("working");
    case MacPipelineSlot::upNext:
        return QStringLiteral("upNext");
    case MacPipelineSlot::reordering:
        return QStringLiteral("reordering");
    case MacPipelineSlot::pool:
        return QStringLiteral("pool");
    }
    return {};
}
