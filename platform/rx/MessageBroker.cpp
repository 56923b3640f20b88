/*
 * Holds the one process-wide broker, built on first use.
 */
#include "platform/rx/MessageBroker.h"

namespace rx {

MessageBroker& MessageBroker::Default() {
    static MessageBroker broker;
    return broker;
}

}  // namespace rx
