#pragma once
// Delayed and repeated calls of a component's named methods, on scaled time.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class Component;
struct TimeState;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const TimeState& time) : time_(time) {}

    void Schedule(Component& owner, const std::string& name, double delay, double repeat);
    void Cancel(const Component& owner, const std::string* name);
    bool IsScheduled(const Component& owner, const std::string* name) const;
    // Calls what is due; calls scheduled during this pass wait for the next one.
    void RunDue();

private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double repeat;  // below 0: once
        bool cancelled;
    };
    const TimeState& time_;
    std::vector<Entry> entries_;
};

}  // namespace engine
