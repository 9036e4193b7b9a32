/*
 * Sends the write with no rows back and an exact count. A missing count reads as 0, so a count of
 * 0, a count of 2, or no count at all each throws WorkspaceWriteError of `refusal`.
 */
#include "services/workspace/SingleRowWrite.h"

using zelvor::backend::CountMethod;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;

QCoro::Task<void> SingleRowWrite::send(zelvor::backend::BackendClient &client, zelvor::backend::TableQuery query,
                                       WorkspaceWriteError::Kind refusal)
{
    query.returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await client.rest().execute(query);
    if (response.count.value_or(0) != 1)
        throw WorkspaceWriteError(refusal);
}
