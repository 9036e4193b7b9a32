/*
 * Turns at most one queued Services text into a quick-add request per call.
 */
#include "ui/shell/MacServiceQuickAddPresenter.h"

namespace MacServiceQuickAddPresenter {

bool presentNext(bool isSignedIn, bool canPresent, std::optional<MacQuickAddRequest> &request, qint64 &sequence,
                 MacShellSession &session)
{
    if (!isSignedIn || !canPresent || request)
        return false;
    std::optional<MacShellSession::Prefill> prefill = session.takeServiceQuickAdd();
    if (!prefill)
        return false;
    request = MacQuickAddRequest{sequence, std::nullopt, std::move(prefill), std::nullopt, std::nullopt};
    // Lowering the id after use gives the next Services request a distinct id that stays clear of
    // the other sources' ranges.
    --sequence;
    return true;
}

} // namespace MacServiceQuickAddPresenter
