#pragma once

#include "HttpReply.h"

class WebApiRequest;

// "api/notify": tells one person about a task, a status update or a project, as an in-app
// notification. Caller and recipient must both be able to see what the notice is about.
class NotifyEndpoint {
public:
    static HttpReply notify(const WebApiRequest &request);
};
