/*
 * One process-wide object through which the attachment-change notice is posted and relayed.
 */
#include "viewmodels/tasks/TaskAttachmentNotices.h"

TaskAttachmentNotices &TaskAttachmentNotices::shared()
{
    static TaskAttachmentNotices *const instance = new TaskAttachmentNotices;
    return *instance;
}
