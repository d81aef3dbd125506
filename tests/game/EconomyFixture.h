/*
 * Gives economy tests what a business needs to run: counters, a manual clock with its timers, and
 * a sound player whose engine only writes down what was started. Time moves only through runFor,
 * which steps the clock and then lets the timers catch up, frame by frame. Two pieces of state are
 * global, the multipliers and the current sound player, so SetUp puts both in place before a test
 * makes its businesses.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Timer.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven::testing {

// An audio engine that plays nothing and writes down which sounds were started.
class RecordingAudio : public engine::AudioEngine {
  public:
    engine::SoundId load(const std::string&) override { return next++; }
    double duration(engine::SoundId) const override { return 500; }
    // The playback id is the number of sounds started so far, so ids begin at 1, while sound ids
    // from load begin at 0.
    engine::PlaybackId play(engine::SoundId sound, double) override {
        played.push_back(sound);
        return played.size();
    }
    double position(engine::PlaybackId) const override { return 0; }
    bool isPlaying(engine::PlaybackId) const override { return false; }
    void stop(engine::PlaybackId) override {}
    void update() override {}

    std::vector<engine::SoundId> played;

  private:
    engine::SoundId next = 0;
};

// The counters, a manual wall clock with its timers and a sound player that records, as the game
// screen provides them to the businesses.
class EconomyFixture : public ::testing::Test {
  protected:
    static constexpr double FRAME_MS = 1000.0 / 60;

    // Declaration order matters: the scheduler takes the clock, the player takes the audio engine,
    // and cashRegister is loaded from that engine, so each must exist before the member that uses
    // it.
    engine::ManualClock clock{1'700'000'000'000};
    engine::TimerScheduler scheduler{clock};
    MoneyCounter money;
    StarsCounter stars;
    PointsCounter points;
    RecordingAudio audio;
    SoundPlayer player{audio};
    engine::SoundId cashRegister = audio.load("cash");

    void SetUp() override {
        Modificators::resetInstance();
        player.addSound(cashRegister, SoundPlayerNames::SOUND_CASH_REGISTER);
        // Each test has its own player, so the global pointer has to be set anew every time.
        SoundPlayerSingleton::soundPlayer = &player;
    }
    void TearDown() override { Modificators::resetInstance(); }

    // The defaults describe a business with an unlock price of -1 and no stars required.
    std::unique_ptr<Business> makeBusiness(double profit, double upgradeCost, double fillSpeed,
                                           double unlockCost = -1, int unlockStars = 0, int number = 0) {
        std::string name = "b";
        name += std::to_string(number);
        return std::make_unique<Business>(nullptr, number, name, nullptr, money, stars, profit, upgradeCost,
                                          fillSpeed, unlockCost, unlockStars, points, clock, scheduler);
    }
    // The first business of the catalogue.
    std::unique_ptr<Business> makeGamburgers() { return makeBusiness(2, 2, 20); }

    // Frames of the game loop for `ms` of wall-clock time.
    void runFor(double ms) {
        // Whole frames come first, then the rest: 40 ms gives two frames, to 33.3 ms, and a last
        // step to 40. Setting the clock to the end itself removes the rounding error of the added
        // frames.
        const double end = clock.now() + ms;
        while (clock.now() + FRAME_MS <= end) {
            clock.advance(FRAME_MS);
            scheduler.advance();
        }
        clock.set(end);
        scheduler.advance();
    }
    std::size_t cashSounds() const {
        std::size_t n = 0;
        for (auto s : audio.played) n += s == cashRegister;
        return n;
    }
};

}  // namespace tallyhaven::testing
