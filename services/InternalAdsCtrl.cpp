#include "services/InternalAdsCtrl.h"

#include "platform/engine/SingleInstance.h"

engine::Ref<InternalAdsCtrl> InternalAdsCtrl::Instance;

void InternalAdsCtrl::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }
