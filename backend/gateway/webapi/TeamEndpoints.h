#pragma once

#include "HttpReply.h"

#include <QStringList>

class WebApiRequest;

// "api/team/...": a manager's changes to the organisation: roles, removing a member, the daily
// check-ins switch and page note, and which smart filters everyone's navigation shows.
class TeamEndpoints {
public:
    static HttpReply updateRole(const WebApiRequest &request);
    static HttpReply removeMember(const WebApiRequest &request);
    static HttpReply setCheckInsEnabled(const WebApiRequest &request);
    static HttpReply setCheckInsPageNote(const WebApiRequest &request);
    static HttpReply setSmartFilterVisibility(const WebApiRequest &request);

    static const QStringList &smartFilterIds();
    // The page note's limit in user-perceived characters (grapheme clusters), as the client
    // counts them, so an emoji-heavy note the client accepts is not refused here.
    static constexpr int maxNoteCharacters = 2000;
    static int graphemeCount(const QString &text);
};
