#pragma once

#include "HttpReply.h"

class WebApiRequest;

// "api/invite/external/...": external collaborators. A manager invites a person from outside
// the organisation, lists, re-invites and removes them; the invited person lists the
// organisations that invited them and accepts or declines.
class ExternalInviteEndpoints {
public:
    static HttpReply invite(const WebApiRequest &request);
    static HttpReply list(const WebApiRequest &request);
    static HttpReply profiles(const WebApiRequest &request);
    static HttpReply invitingOrganizations(const WebApiRequest &request);
    static HttpReply answer(const WebApiRequest &request);
    static HttpReply resend(const WebApiRequest &request);
    static HttpReply remove(const WebApiRequest &request);
};
