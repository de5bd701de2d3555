#pragma once
// The game's view of the device: where its files live, who this installation is,
// which platform it runs on, opening links, and app pause/resume.
//
// Data directory: the setting "Platform.DataDirectory" when set (portable installs,
// a test's own directory), else the environment variable QUORVEL_DATA_DIR ("{pid}"
// in it becomes the process id: ctest gives every test process a directory of its
// own, so no test writes into the player's data), else SDL's preference path
// for "Platform.Organization"/"Platform.Application" (the program's name when the
// settings name no application). It is created on first use.
//
// Install id: a random id made once per installation and kept in the data directory
// ("install_id"); it stands in for a hardware identifier, which we never read. A file
// that holds no valid id is replaced with a new one (logged). Anything else in the
// file's place (a directory, a link to a device) is left as it is and logged as an
// error naming it; the run then uses an id that is not kept.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Rx/Observable.h"

namespace Engine {

enum class RuntimePlatform { Unknown = 0, Linux = 1, Windows = 2, MacOS = 3, Android = 4, IPhone = 5 };

std::string_view ToString(RuntimePlatform platform);

namespace Platform {

// Loads assets/settings.json, adds the debug log file in the data directory and
// starts the app-pause notifications. The app calls it once, before the first scene.
void Initialize(const std::filesystem::path& assetsRoot);

std::filesystem::path DataDirectory();

// App pause (true) and resume (false), from the SDL event pump or a test; see
// ApplicationPause for the start-up notice. Both need a current frame loop.
void NotifyApplicationPause(bool paused);
Observable<bool> OnApplicationPause();

std::string InstallId();

// The platform compiled for, unless a test has set another.
RuntimePlatform RunningPlatform();
void SetRunningPlatformForTests(std::optional<RuntimePlatform> platform);

// Opens a web link in the system browser through SDL_OpenURL, never a shell. Only
// http and https links without blanks or control characters are opened; anything
// else is logged and refused. Returns whether the link was handed on.
bool OpenURL(const std::string& url);
bool IsOpenableUrl(std::string_view url);
// Tests replace the opener so that no browser starts.
void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

}  // namespace Platform
}  // namespace Engine
