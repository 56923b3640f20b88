/*
 * Claims the shared Instance on waking; users test it for null first.
 */
#include "quiz/Globals.h"

#include "platform/engine/SingleInstance.h"

engine::Ref<Globals> Globals::Instance;

void Globals::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }
