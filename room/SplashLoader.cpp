/*
 * Runs the opening screens in one coroutine and, separately, stores the chosen mode. Canvases that
 * are not set are skipped, but the waits still run.
 */
#include "room/SplashLoader.h"

#include "platform/io/Prefs.h"
#include "room/LobbyManager.h"
#include "room/RegistrationMngr.h"

void SplashLoader::Start() { StartCoroutine(ShowSplash()); }

engine::Routine SplashLoader::ShowSplash() {
    if (splashCanvas) splashCanvas->SetActive(true);
    co_await engine::WaitForSeconds(splashActiveDelay);
    if (splashCanvas) splashCanvas->SetActive(false);
    if (registrationCanvas) registrationCanvas->SetActive(true);
    co_await engine::WaitForSeconds(0.5);
    if (LobbyManager::Instance) LobbyManager::Instance->CheckIfCanLoadUserRegData();
}

void SplashLoader::SelectMode(const std::string& modeToPlay) {
    // The mode is stored first, so the setting is in place when SetupGameMode runs.
    io::Prefs::SetString("SelectedMode", modeToPlay);
    if (RegistrationMngr::Instance) RegistrationMngr::Instance->SetupGameMode();
}
