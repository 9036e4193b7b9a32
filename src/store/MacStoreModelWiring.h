#pragma once

#include "store/MacDataStore.h"
#include "store/MacStoreHydratable.h"

#include <QtCore/QUuid>

#include <optional>

// How the store's page-model factories hand a freshly made model its source handles, every one
// bound to the user the page was built for: first the task source, then the model's other
// handles in a fixed order (calendar, tracker steps, comments, cycle trackers, notifications,
// projects), each replacing what the field held. A lock the page asks for goes on before this,
// the first hydration after it, and a preselection after that, because hydration reads the
// source and preselection reads what hydration loaded.
class MacStoreModelWiring {
public:
    template <typename Model>
    static void wire(MacDataStore &store, Model &model, const QUuid &user)
    {
        static_cast<MacStoreHydratable &>(model).setSource(store.makeTaskStoreSource(user));
        if constexpr (requires { model.calendarStore; })
            model.calendarStore = store.makeCalendarStoreSource(user);
        if constexpr (requires { model.trackerStepStore; })
            model.trackerStepStore = store.makeTrackerStepStoreSource(user);
        if constexpr (requires { model.commentStore; })
            model.commentStore = store.makeCommentStoreSource(user);
        if constexpr (requires { model.cycleTrackerStore; })
            model.cycleTrackerStore = store.makeCycleTrackerStoreSource(user);
        if constexpr (requires { model.notificationStore; })
            model.notificationStore = store.makeNotificationStoreSource(user);
        if constexpr (requires { model.projectStore; })
            model.projectStore = store.makeProjectStoreSource(user);
    }

    // Wires the model and hydrates it once from the store's current snapshot.
    template <typename Model>
    static void wireAndHydrate(MacDataStore &store, Model &model, const QUuid &user)
    {
        wire(store, model, user);
        static_cast<MacStoreHydratable &>(model).hydrate();
    }

    // Selects the preferred project when the hydrated model lists it; otherwise leaves the
    // model's choice as hydration left it.
    template <typename Model>
    static void preselectProject(Model &model, const std::optional<QUuid> &projectId)
    {
        if (!projectId)
            return;
        for (const Project &project : model.projects) {
            if (project.id == *projectId) {
                model.selectProject(*projectId);
                return;
            }
        }
    }
};
