/*
 * Extends the base start, which must run first to fetch `txt`, by making an enabled source
 * transparent.
 */
#include "presentation/ArabicAutoUpdateTextTMP.h"

void ArabicAutoUpdateTextTMP::Start() {
    ArabicAutoUpdateText::Start();
    if (txt && txt->enabled()) txt->color = {1, 1, 1, 0};
}
