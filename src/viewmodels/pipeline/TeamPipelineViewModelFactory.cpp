#include "viewmodels/pipeline/TeamPipelineViewModelFactory.h"

#include "store/MacStoreModelWiring.h"

std::unique_ptr<TeamPipelineViewModel> makeTeamPipelineViewModel(MacDataStore &store, const QUuid &user,
                                                                 TeamPipelineServices services)
{
    auto model = std::make_unique<TeamPipelineViewModel>(std::move(services));
    MacStoreModelWiring::wireAndHydrate(store, *model, user);
    return model;
}
