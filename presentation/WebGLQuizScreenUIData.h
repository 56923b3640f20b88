/*
 * Groups the sizes, scales and grid settings of a screen in nested records, with GridDetails
 * shared by the answer grid and the character progress grid.
 */
#pragma once
// The layout records of the quiz screen: one per orientation, set in the scene.
#include <string>

#include "platform/engine/Vector.h"
#include "platform/ui/GridLayoutGroup.h"

// None is the default of a new record, so one left unset matches neither orientation.
enum class webGLScreenOrientationTypes { None = 0, Portrait = 1, Landscape = 2 };

const char* ToString(webGLScreenOrientationTypes orientation);

struct PaddingDetails {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct GridDetails {
    PaddingDetails padding;
    engine::Vec2 cellSize;
    engine::Vec2 cellSpacing;
    ui::GridLayoutGroup::Corner startCorner = ui::GridLayoutGroup::Corner::UpperLeft;
    ui::GridLayoutGroup::Axis startAxis = ui::GridLayoutGroup::Axis::Horizontal;
    int gridConstraintCount = 1;
};

struct CharacterProgressData {
    int charVisitCountTxtFontSize = 0;
    // Starts at 1 on each axis, since a zero scale would make the picture vanish.
    engine::Vec3 characterImgLocalScale{1, 1, 1};
    engine::Vec2 charVisitTxtboxWidthHeight;
    GridDetails gridDetails;
};

struct WebGLQuizScreenUIData {
    webGLScreenOrientationTypes orientationType = webGLScreenOrientationTypes::None;
    engine::Vec2 questionTxtboxWidthHeight;
    engine::Vec3 questionImageHolderScale{1, 1, 1};
    GridDetails answersGridDetails;
    CharacterProgressData characterProgressGridDetails;
};
