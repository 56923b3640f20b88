/*
 * Activates the assigned controls once at start; an unset reference is skipped.
 */
#include "quiz/PlayerMovement.h"

void PlayerMovement::Start() {
    if (playerUIControls) playerUIControls->SetActive(true);
}
