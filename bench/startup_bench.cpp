// Start-up: from process start to the first frame of the level scene, as the game
// starts (SDL video and events, the window on SDL's software renderer under the
// offscreen driver, SDL audio on the dummy driver, the console overlay, the
// platform, every asset, the start scene that opens the first level).
//
// Frames are paced as the game paces them. The player has accepted the policy before.
//
// The boot waits its designed loader delay (half a second, set in the start scene)
// before it opens the level; the figure less that delay is the start-up's own work.
//
// The program starts itself again and again (the first frames of a process are what is
// measured, which needs a fresh process each time): the parent takes the time just
// before it spawns a child; the child writes the monotonic times of the end of its
// first frame and of its first level frame, its CPU time and peak resident memory by
// then, and the parent prints the medians.
//
//   startup_bench [runs]            (default 15)
//   startup_bench --shots <dir>     one start whose first frame and first level frame
//                                   go to <dir> as presented (first_frame.png,
//                                   first_level_frame.png)
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SdlAudioBackend.h"
#include "engine/Console/SdlConsoleOverlay.h"
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/SdlPlatform.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "game/Boot/GameLoader.h"
#include "game/Save/SaveService.h"

extern char** environ;

namespace {

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int Child(const char* shotDir) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    int result = 1;
    {
        Engine::SystemClock clock;
        Engine::FrameLoop loop(clock);
        auto backend = std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options{});
        Engine::SdlEventPump events(backend->Window());
        Engine::Renderer::Current().SetBackend(std::move(backend));
        Engine::AudioSystem::Current().SetBackend(Engine::SdlAudioBackend::Open());
        Engine::SdlConsoleOverlay console(events, Engine::Renderer::Current());
        auto& assets = loop.Service<Engine::AssetDatabase>();
        loop.Service<Engine::ObjectRuntime>();
        auto& scenes = loop.Service<Engine::SceneManager>();
        Engine::Platform::Initialize(QUORVEL_ASSETS_DIR);
        (void)events.Events().Attach([](const SDL_Event& e) { Engine::SdlPlatform::HandleEvent(e); });
        assets.LoadAll(QUORVEL_ASSETS_DIR);
        Engine::LocalizationSettings::Current().InitializeFromAssets(assets);
        scenes.LoadScene("Start");
        long long firstFrame = 0;
        double loaderDelayMs = 0;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        for (int frame = 0; frame < 60 * 10 && !loop.QuitRequested(); ++frame) {
            Uint64 begin = SDL_GetPerformanceCounter();
            loop.RunFrame();
            if (frame == 0) {
                firstFrame = MonotonicNs();
                if (auto* loader = scenes.ActiveScene().FindObjectOfType<Quorvel::Boot::GameLoader>())
                    loaderDelayMs = loader->LoaderDelay() * 1000.0;
                if (shotDir && !Engine::Renderer::Current().Backend().Screenshot(std::string(shotDir) + "/first_frame.png"))
                    return 1;
            }
            // Scenes load in the frame's SceneLoad phase, before it renders.
            if (scenes.ActiveScene().Name() == "Level") {
                long long done = MonotonicNs();
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
                std::printf("%lld %lld %.3f %ld %d %.1f\n", firstFrame, done, cpuMs, usage.ru_maxrss, frame + 1, loaderDelayMs);
                std::fflush(stdout);
                result = 0;
                // The frame as it was presented, not drawn again.
                if (shotDir && !Engine::Renderer::Current().Backend().Screenshot(std::string(shotDir) + "/first_level_frame.png"))
                    result = 1;
                break;
            }
            // Paced as the game paces its frames (the start scene sets the rate).
            if (int fps = loop.TargetFrameRate(); fps > 0) {
                double spent = double(SDL_GetPerformanceCounter() - begin) / double(frequency);
                double rest = 1.0 / fps - spent;
                if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
            }
        }
        if (result) std::fprintf(stderr, "the level scene did not open\n");
    }
    SDL_Quit();
    return result;
}

struct Sample {
    double firstFrameMs;
    double levelMs;
    double cpuMs;
    long maxRssKb;
    int frames;
    double loaderDelayMs;
};

bool RunOnce(const char* self, Sample& sample, const char* shotDir = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char child[] = "--child";
    char* argv[] = {const_cast<char*>(self), child, const_cast<char*>(shotDir), nullptr};
    long long start = MonotonicNs();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long first = 0, done = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(out.c_str(), "%lld %lld %lf %ld %d %lf", &first, &done, &sample.cpuMs, &sample.maxRssKb, &sample.frames,
                    &sample.loaderDelayMs) != 6)
        return false;
    sample.firstFrameMs = static_cast<double>(first - start) / 1e6;
    sample.levelMs = static_cast<double>(done - start) / 1e6;
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) return Child(argc >= 3 ? argv[2] : nullptr);

    const bool shots = argc >= 3 && std::strcmp(argv[1], "--shots") == 0;
    int runs = shots ? 1 : argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    auto data = std::filesystem::temp_directory_path() / ("quorvel-startup-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
    {
        // A returning player who has accepted the policy: no screen waits for a tap.
        Quorvel::Save::SaveService save;
        save.Write(Quorvel::Boot::GameLoader::AcceptedPolicyKey, true);
        save.Save();
    }
    std::vector<double> first, level, cpu, memory, work;
    int frames = 0;
    double loaderDelayMs = 0;
    Sample warm{};
    RunOnce(argv[0], warm, shots ? argv[2] : nullptr);  // warms the file cache
    for (int i = 0; i < runs; ++i) {
        Sample s{};
        if (!RunOnce(argv[0], s)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            std::filesystem::remove_all(data);
            return 1;
        }
        first.push_back(s.firstFrameMs);
        level.push_back(s.levelMs);
        cpu.push_back(s.cpuMs);
        memory.push_back(static_cast<double>(s.maxRssKb) / 1024.0);
        work.push_back(s.levelMs - s.loaderDelayMs);
        frames = s.frames;
        loaderDelayMs = s.loaderDelayMs;
    }
    std::filesystem::remove_all(data);
    std::printf("medians over %d runs:\n", runs);
    std::printf("  start to the first frame shown:       %.1f ms (min %.1f, max %.1f)\n", Median(first),
                *std::min_element(first.begin(), first.end()), *std::max_element(first.begin(), first.end()));
    std::printf("  start to the first level frame:       %.1f ms (min %.1f), frame %d; the start scene's loader waits\n"
                "                                        its designed delay in between\n",
                Median(level), *std::min_element(level.begin(), level.end()), frames);
    std::printf("  the same less the loader's delay:     %.1f ms (the delay is %.0f ms, as the start scene sets it)\n",
                Median(work), loaderDelayMs);
    std::printf("  CPU time by the first level frame:    %.1f ms\n", Median(cpu));
    std::printf("  peak resident memory by then:         %.1f MB\n", Median(memory));
    return 0;
}
