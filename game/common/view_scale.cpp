/*
 * The repeated sequence waits before it calls, so the direct call supplies the first tick and the
 * next follows a second later.
 */
#include "common/view_scale.h"

#include "app/game_application.h"
#include "eng/actions.h"
#include "eng/node.h"

void viewScale(eng::Node* node) {
    GameApplication::GetBannerHeight(node);
    node->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::Delay::create(1.0),
        eng::Call::create([node] { GameApplication::GetBannerHeight(node); }),
    })));
}
