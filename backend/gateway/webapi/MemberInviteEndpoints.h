#pragma once

#include "HttpReply.h"

class WebApiRequest;

// "api/invite" and "api/invite/resend": a manager invites a person into the organisation by
// e-mail; the person shows as pending until they join.
class MemberInviteEndpoints {
public:
    static HttpReply invite(const WebApiRequest &request);
    static HttpReply resend(const WebApiRequest &request);
};
