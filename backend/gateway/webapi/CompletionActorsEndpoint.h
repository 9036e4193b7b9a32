#pragma once

#include "HttpReply.h"

class WebApiRequest;

// "api/task-completion-actors": names and avatars of up to 100 people by id, limited to the
// profiles the caller may see.
class CompletionActorsEndpoint {
public:
    static HttpReply actors(const WebApiRequest &request);

    static constexpr int maxIds = 100;
};
