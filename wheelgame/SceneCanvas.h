#pragma once
// The width of the scene canvas's rectangle, which sizes the wheel and places the level off screen.
namespace Quenloft::Trundora {

// 0 when the scene has no canvas.
float SceneCanvasWidth();

}  // namespace Quenloft::Trundora
