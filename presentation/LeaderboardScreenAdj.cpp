/*
 * On waking, claims the shared instance, takes the camera from the same object and derives the
 * view's size and anchor points from it. The result is a snapshot: a later change of aspect or
 * camera position shows in the points only after ComputeResolution runs again.
 */
#include "presentation/LeaderboardScreenAdj.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"

engine::Ref<LeaderboardScreenAdj> LeaderboardScreenAdj::Instance;

void LeaderboardScreenAdj::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance);
    camera = gameObject().GetComponent<render::Camera>();
    ComputeResolution();
}

void LeaderboardScreenAdj::ComputeResolution() {
    engine::Log::Info("kkk");
    if (!camera) return;
    const float aspect = camera->aspect();
    // orthographicSize is half the view's height, so landscape first turns the wanted width into a
    // height: UnitsSize 16 at aspect 2 gives 4, hence Height 8 and Width 16.
    camera->orthographicSize = constraint == Constraint::Portrait ? UnitsSize / 2 : UnitsSize / aspect / 2;
    Height = 2 * camera->orthographicSize;
    Width = Height * aspect;
    const float x = camera->position.x, y = camera->position.y;
    const float left = x - Width / 2, right = x + Width / 2, bottom = y - Height / 2, top = y + Height / 2;
    BottomLeft = {left, bottom, 0};
    BottomCenter = {x, bottom, 0};
    BottomRight = {right, bottom, 0};
    MiddleLeft = {left, y, 0};
    MiddleCenter = {x, y, 0};
    MiddleRight = {right, y, 0};
    TopLeft = {left, top, 0};
    TopCenter = {x, top, 0};
    TopRight = {right, top, 0};
}
