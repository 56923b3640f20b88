#pragma once
// Which failure the server-error popup reports: the start-up content check (retry and restart) or a
// download started from the settings menu (close only).
enum class ServerErrorOnScreen { AutoUpdate = 0, ManualUpdate = 1 };
