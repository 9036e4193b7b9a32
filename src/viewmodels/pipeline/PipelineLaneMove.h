#pragma once

#include "services/session/PipelineBoardScope.h"
#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QList>

// The rank writes that move one up-next card of a lane: normally the moved card's new position;
// when the gap between its new neighbours ran out the lane is spaced out again, and every card
// whose position changes is written. Empty when the move changes nothing.
namespace PipelineLaneMove {

QList<PipelineBoardScope::LanePlacement> writes(const PersonPipeline &lane, int sourceOffset, int destinationOffset);

} // namespace PipelineLaneMove
