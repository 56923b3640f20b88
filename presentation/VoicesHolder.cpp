/*
 * Defines the shared Instance, which the latest holder to awake takes over.
 */
#include "presentation/VoicesHolder.h"

#include "platform/engine/SingleInstance.h"

engine::Ref<VoicesHolder> VoicesHolder::Instance;

void VoicesHolder::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance); }
