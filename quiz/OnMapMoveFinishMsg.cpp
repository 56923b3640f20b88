/*
 * Announces the finished map move, then switches off the animator on the same object, if it has
 * one, so it stops driving the map.
 */
#include "quiz/OnMapMoveFinishMsg.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/RXMsg.h"

void OnMapMoveFinishMsg::OnMapMoveFinish() {
    rx::MessageBroker::Default().Publish(RXMsg::Create(this, MSG_ID::ON_MAP_MOVE_FINISH));
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}
