/*
 * Registers ShareModel as one instance shared through the injector, and ties the like and share
 * request events to the commands that carry them out.
 */
#include "likes/LikesWiring.h"

#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "likes/LikeCommands.h"
#include "likes/ShareLikeMediaEvent.h"
#include "likes/ShareModel.h"

void LikesWiring::map(CommandMap& commands, Injector& injector)
{
    injector.singleton<ShareModel>();
    commands.map<ShareLikeMediaEvent, SetEventLikeStatus>(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS);
    commands.map<ShareLikeMediaEvent, SubmitShareInfo>(ShareLikeMediaEvent::SUBMIT_SHARE_INFO);
}
