#include "content/AutoUpdateFromApiCtrl.h"

#include "room/LobbyManager.h"

void AutoUpdateFromApiCtrl::Start() { StartCoroutine(CheckAtStart()); }

engine::Routine AutoUpdateFromApiCtrl::CheckAtStart() {
    OpenAutoUpdCanvas();
    co_await engine::WaitForSeconds(2);
    CloseAutoUpdCanvas();
}

void AutoUpdateFromApiCtrl::OpenAutoUpdCanvas() {
    if (autoUpdateCanvas) autoUpdateCanvas->SetActive(true);
}

void AutoUpdateFromApiCtrl::CloseAutoUpdCanvas() {
    if (autoUpdateCanvas) autoUpdateCanvas->SetActive(false);
    if (!LobbyManager::Instance) return;
    LobbyManager::Instance->ConnectToMasterServer();
    StartCoroutine(LobbyManager::Instance->ConnectToMasterIfNotConnected());
}
