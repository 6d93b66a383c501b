#pragma once
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

// "Screenshot_yyyyMMdd_HHmmss.png" for a local time.
std::string ScreenshotFileName(std::chrono::local_time<std::chrono::milliseconds> now);

// The file a new screenshot goes to in folder: the plain name, or, when a file
// of that name exists or is among those already asked for (files are written at
// the end of the frame), the first free one with "_2", "_3" ... before the
// extension, so two captures in one second keep both.
std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, const std::string& fileName,
                                         const std::set<std::filesystem::path>& requested);
