/*
 * Holds one channel for the whole process, created on first use.
 */
#include "services/domain/PersonalTabBadgeInputChannel.h"

PersonalTabBadgeInputChannel &PersonalTabBadgeInputChannel::shared()
{
    static PersonalTabBadgeInputChannel channel;
    return channel;
}
