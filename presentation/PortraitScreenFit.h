#pragma once
// Keeps a full-screen panel laid out for a 9:16 portrait screen whole on a wider one (a tablet or a
// landscape window): there it becomes a portrait column of its reference size in the middle of its
// parent, scaled to the parent's height; on a screen as narrow as the reference or narrower it fills its
// parent again. It acts only when the shape changes, so tweens of the panel run undisturbed in between.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class PortraitScreenFit : public engine::Component {
public:
    engine::Vec2 portraitSize{1080, 1920};
    // A panel with a landscape layout of its own fills a landscape parent too; it is a column only on a
    // wide portrait one.
    bool fillInLandscape = false;
    // A panel whose content lies in a band of its height (a popup's box, from the top down) shows just
    // that band in landscape, larger; none (0) shows the whole column.
    float landscapeBandTop = 0, landscapeBandHeight = 0;

    void Update() override;
    // The column's scale while the panel is a column, else 0.
    float ColumnScale() const { return columnScale_; }

private:
    float columnScale_ = 0;
    bool wide_ = false;
    float parentHeight_ = 0;
};
