#pragma once

#include "services/tasks/PipelineRankStore.h"

// The process's one pipeline rank store, over the shared backend client, the signed-in user and
// the people directory. It forgets what it holds whenever the signed-in user changes or signs
// out, so one account's pipeline ranks never show to the next. Made on first use; GUI thread.
PipelineRankStore &sharedPipelineRankStore();
