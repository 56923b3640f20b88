/*
 * Maps failure codes and disconnect causes to fixed English phrases; the returned views point at
 * string literals, so they never dangle.
 */
#include "platform/net/room/RoomTypes.h"

namespace net {

std::string_view ToString(FailureCode code) {
    switch (code) {
        case FailureCode::NotFound: return "room not found";
        case FailureCode::Closed: return "room closed";
        case FailureCode::Full: return "room full";
        // With no default label, a compiler can warn about an enumerator without a case.
        case FailureCode::Other: break;
    }
    return "other";
}

std::string_view ToString(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::ClientTimeout: return "client timeout";
        case DisconnectCause::ServerTimeout: return "server timeout";
        case DisconnectCause::ClosedByServer: return "closed by server";
        case DisconnectCause::FailedToConnect: return "failed to connect";
        case DisconnectCause::ByClient: break;
    }
    return "disconnected by the client";
}

}  // namespace net
