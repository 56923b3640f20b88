#pragma once
// The transparent-source translator that also shapes texts written while its object is inactive
// (at once, since no routine runs there).
#include "presentation/ArabicAutoUpdateTextTMP.h"

class ArabicMultilineText : public ArabicAutoUpdateTextTMP {
protected:
    bool ShapesOnlyWhileActive() const override { return false; }
};
