/*
 * Judges a wait by comparing the token count saved by Start with the current one, and the elapsed
 * time with the limit.
 */
#include "platform/net/RoomTokenWait.h"

namespace net {

void RoomTokenWait::Start(uint64_t tokensBefore) {
    waiting_ = true;
    tokensBefore_ = tokensBefore;
    askedAt_ = now_();
}

RoomTokenWait::Outcome RoomTokenWait::Check(uint64_t tokensNow, bool roomConnected) {
    // Order matters: a token that has arrived counts even when the connection has since gone or
    // the limit has passed.
    Outcome outcome = tokensNow != tokensBefore_ ? Outcome::Arrived
                      : !roomConnected           ? Outcome::RoomLost
                      : now_() - askedAt_ > kLimit ? Outcome::TimedOut
                                                 : Outcome::Waiting;
    if (outcome != Outcome::Waiting) waiting_ = false;
    return outcome;
}

}  // namespace net
