/*
 * Holds callbacks until RunPosted runs them, and fetches voice tokens through the room connection
 * one request at a time. RequestToken appends to tokens_, AskNextToken sends the front entry,
 * CheckTokens watches for its reply, and Answer posts the result and drops the entry. While
 * tokenWait_ is waiting, the front of tokens_ is the request in flight.
 */
#include "platform/net/voice/VoiceConnection.h"

#include "platform/net/room/RoomClient.h"

namespace net::voice {

Connection::Connection(RoomClient& room, std::unique_ptr<VoiceLink> link) : room_(room), link_(std::move(link)) {}

void Connection::RunPosted() {
    while (!posted_.empty()) {
        // Taken out of the queue before it runs, because the callback may itself post more.
        std::function<void()> fn = std::move(posted_.front());
        posted_.pop_front();
        fn();
    }
}

void Connection::Complete(const std::weak_ptr<Connection>& connection, Completion done, const std::string& error) {
    if (!done) return;
    if (const std::shared_ptr<Connection> alive = connection.lock())
        alive->Post([done = std::move(done), error] { done(error); });
    else
        done(error);
}

void Connection::RequestToken(msg::RequestVoiceToken request, TokenResult got) {
    tokens_.push_back({std::move(request), std::move(got)});
    if (!tokenWait_.IsWaiting()) AskNextToken();
}

void Connection::CheckTokens() {
    if (!tokenWait_.IsWaiting()) return;
    switch (tokenWait_.Check(room_.VoiceTokensReceived(), room_.IsConnected())) {
        case RoomTokenWait::Outcome::Waiting: return;
        case RoomTokenWait::Outcome::RoomLost: Answer("", "the room service is not connected"); break;
        case RoomTokenWait::Outcome::TimedOut: Answer("", "no voice token came"); break;
        case RoomTokenWait::Outcome::Arrived: {
            const msg::VoiceToken& token = room_.LastVoiceToken();
            // The reply is matched by purpose and channel, so a token for another request is not
            // handed to this one.
            const msg::RequestVoiceToken& asked = tokens_.front().request;
            if (token.purpose != asked.purpose || token.channel != asked.channel)
                Answer("", "a voice token for something else came");
            else
                Answer(token.token, token.token.empty() ? "the voice token was refused: " + token.refusal : "");
            break;
        }
    }
    AskNextToken();
}

void Connection::AskNextToken() {
    while (!tokens_.empty()) {
        const msg::RequestVoiceToken& next = tokens_.front().request;
        // The count is taken before the request goes out, so that its reply shows as a new one.
        tokenWait_.Start(room_.VoiceTokensReceived());
        if (room_.RequestVoiceToken(next.purpose, next.displayName, next.channel)) return;
        // A request that cannot be sent fails and the loop tries the next; if sending keeps
        // failing, the whole queue is answered in one pass.
        tokenWait_.Stop();
        Answer("", "the room service is not connected");
    }
}

void Connection::Answer(const std::string& token, const std::string& error) {
    Post([got = std::move(tokens_.front().got), token, error] { got(token, error); });
    tokens_.pop_front();
}

}  // namespace net::voice
