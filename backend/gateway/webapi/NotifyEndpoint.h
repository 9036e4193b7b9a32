#pragma once

#include "HttpReply.h"

class WebApiRequest;

// "api/notify": tells one member of the caller's organisation about a task, a status update
// or a project, as an in-app notification. The caller must be able to see what the notice is
// about; the recipient must be an active member of the same organisation.
class NotifyEndpoint {
public:
    static HttpReply notify(const WebApiRequest &request);
};
