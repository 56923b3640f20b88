#pragma once
// The stored setting that tells how the last content download went: "Downloading" while the content
// files are written, "Successful" after, absent after a deletion.
namespace content {

inline constexpr const char* kDownloadStatus = "DownloadStatus";
inline constexpr const char* kDownloading = "Downloading";
inline constexpr const char* kSuccessful = "Successful";

}  // namespace content
