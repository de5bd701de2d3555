// The game's sound files as a player hears them: every kind calls in a voice of its
// own, as loud as the music after the mixer's group gains (within a few dB, measured
// as RMS over the decoded clip); the music loops for at least a minute and its ends
// meet at silence, so the loop has no click.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/Data/Entities/Animal.h"

namespace {

namespace fs = std::filesystem;
const fs::path Assets = QUORVEL_ASSETS_DIR;

// Mono samples in -1..1 (the first channel of a multi-channel file).
std::vector<float> Decode(const fs::path& file) {
    OggVorbis_File vf;
    std::vector<float> out;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        ADD_FAILURE() << "cannot decode " << file;
        return out;
    }
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) out.insert(out.end(), pcm[0], pcm[0] + n);
    ov_clear(&vf);
    return out;
}

double RmsDb(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return 10 * std::log10(sum / static_cast<double>(s.size()));
}

// A mixer group's own volume in dB ("Volume", 0 when not set).
double GroupDb(const std::string& name) {
    std::ifstream in(Assets / "audio" / "Mixer.json");
    auto mixer = nlohmann::json::parse(in);
    for (const auto& g : mixer["Groups"])
        if (g.value("Name", "") == name) return g.value("Volume", 0.0);
    ADD_FAILURE() << "no mixer group " << name;
    return 0;
}

// The clip id a home template plays as its call.
std::string CallOf(const Engine::Template& home) {
    for (const auto& c : home.Root()["components"])
        if (c.value("type", "") == "HomeView") return c.value("_animalSound", "");
    return {};
}

TEST(SoundAssets, EachKindHasItsOwnCallAsLoudAsTheMusic) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    const double music = RmsDb(Decode(Assets / "audio" / "BackgroundMusic.ogg")) + GroupDb("Music");
    std::set<std::string> calls;
    for (const auto* kind : engine.Assets().All<Quorvel::Data::Entities::Animal>()) {
        ASSERT_NE(kind->HomeTemplate(), nullptr) << kind->Id();
        const std::string call = CallOf(*kind->HomeTemplate());
        ASSERT_FALSE(call.empty()) << kind->Id();
        calls.insert(call);
        const double level = RmsDb(Decode(Assets / (call + ".ogg"))) + GroupDb("Effects");
        EXPECT_LE(level, music + 1.0) << call << " over the music";
        EXPECT_GE(level, music - 4.0) << call << " lost under the music";
    }
    EXPECT_EQ(calls.size(), 6u) << "one call per kind";
}

TEST(SoundAssets, TheMusicLoopsForAMinuteAndItsEndsMeetAtSilence) {
    const auto s = Decode(Assets / "audio" / "BackgroundMusic.ogg");
    ASSERT_FALSE(s.empty());
    EXPECT_GE(static_cast<double>(s.size()) / 22050.0, 60.0);
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    // No note is cut at the loop point: the last 20 ms are far quieter than the piece.
    std::vector<float> tail(s.end() - 441, s.end());
    EXPECT_LT(RmsDb(tail), RmsDb(s) - 20);
}

}  // namespace
