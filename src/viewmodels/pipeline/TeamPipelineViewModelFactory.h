#pragma once

#include "viewmodels/pipeline/TeamPipelineServices.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

#include <QtCore/QUuid>

#include <memory>

class MacDataStore;

// The pipeline board's view model: wired to the store's task source for `user` and hydrated in
// the same step, so it never runs without a source. The page holds it shared, and so does each
// lane write in flight.
std::shared_ptr<TeamPipelineViewModel> makeTeamPipelineViewModel(MacDataStore &store, const QUuid &user,
                                                                 TeamPipelineServices services);
