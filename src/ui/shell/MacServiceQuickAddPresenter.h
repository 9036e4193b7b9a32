#pragma once

#include "ui/shell/MacQuickAddRequest.h"

#include <QtCore/QtGlobal>

#include <limits>
#include <optional>

class MacShellSession;

// Turns the Services texts queued in the session into quick-add requests, one at a time: only
// for a signed-in user, only while the shell may present a composer and none is open.
namespace MacServiceQuickAddPresenter {

inline constexpr qint64 firstId = std::numeric_limits<qint64>::max();

// Presents the oldest queued text with the id `sequence` (then lowered by one); false when a
// check failed and nothing changed.
bool presentNext(bool isSignedIn, bool canPresent, std::optional<MacQuickAddRequest> &request, qint64 &sequence,
                 MacShellSession &session);

} // namespace MacServiceQuickAddPresenter
