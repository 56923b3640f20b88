/*
 * Keeps a list of named calls with due times and makes those that have come due once per RunDue
 * pass. Cancelling only marks an entry, and entries are erased at the end of a pass, so indices
 * hold while called methods schedule or cancel. Each entry refers to its component by a handle,
 * which shows whether it still lives, and by a plain address used for comparison.
 */
#include "platform/engine/InvokeScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace engine {

void InvokeScheduler::Schedule(Component& owner, const std::string& name, double delay, double repeat) {
    entries_.push_back({Ref<Component>(&owner), &owner, name, time_.time + std::max(0.0, delay), repeat, false});
}

void InvokeScheduler::Cancel(const Component& owner, const std::string* name) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner && (!name || e.name == *name)) e.cancelled = true;
}

bool InvokeScheduler::IsScheduled(const Component& owner, const std::string* name) const {
    // The address alone could match a new component placed where a dead one was, so the handle
    // must be live too.
    for (const auto& e : entries_)
        if (!e.cancelled && e.owner && e.ownerKey == &owner && (!name || e.name == *name)) return true;
    return false;
}

void InvokeScheduler::RunDue() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].due > time_.time) continue;
        Entry& due = entries_[i];
        Component* owner = due.owner.get();
        if (!owner) {
            due.cancelled = true;
            continue;
        }
        if (due.repeat < 0)
            due.cancelled = true;
        else
            due.due += due.repeat;
        const std::string name = due.name;  // the call may schedule more and move the entries
        owner->CallMethod(name);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.owner; });
}

}  // namespace engine
