/*
 * Builds the shared pipeline board model and connects it to the store before any caller can use
 * it.
 */
#include "viewmodels/pipeline/TeamPipelineViewModelFactory.h"

#include "store/MacStoreModelWiring.h"

std::shared_ptr<TeamPipelineViewModel> makeTeamPipelineViewModel(MacDataStore &store, const QUuid &user,
                                                                 TeamPipelineServices services)
{
    auto model = TeamPipelineViewModel::create(std::move(services));
    // Wiring and hydration finish before the model is returned.
    MacStoreModelWiring::wireAndHydrate(store, *model, user);
    return model;
}
