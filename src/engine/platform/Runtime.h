#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/animation/Tweener.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchProcessor.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PointerInput.h"

namespace engine {

class AudioEngine;
class AdsExtension;
class Renderer;

// Everything the game is given by the platform, and the frame loop that drives it.
//
// Two display layers: the main layer (its stage in game units, its own value tweener; it can be
// stopped and started) and the native layer on top of it, in device pixels, with frames of its own.
// One frame: pointer input -> due timers -> the main layer's frame (tweener, then frame listeners)
// -> the native layer's frame. Drawing is separate (render()), so headless runs draw only when a
// picture is wanted.
class Runtime {
  public:
    struct Services {
        Platform& platform;
        const Clock& clock;
        TimerScheduler& timers;
        AudioEngine& audio;
        std::filesystem::path dataDir;   // where the local store lives
        std::filesystem::path assetDir;  // fonts, pictures, sounds
        std::uint64_t seed = 1;
    };

    explicit Runtime(Services services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Platform& platform() const { return services_.platform; }
    const Clock& clock() const { return services_.clock; }
    AudioEngine& audio() const { return services_.audio; }
    // The ads extension draws on the native layer, so it is made after the runtime and attached.
    void attachAds(AdsExtension& ads) { ads_ = &ads; }
    AdsExtension& ads() const;
    TimerScheduler& timers() const { return services_.timers; }
    Random& random() { return random_; }
    const std::filesystem::path& dataDir() const { return services_.dataDir; }
    const std::filesystem::path& assetDir() const { return services_.assetDir; }

    // The main layer.
    const std::shared_ptr<Stage>& stage() const { return stage_; }
    Tweener& tweener() { return tweener_; }
    // Rendering and the main layer's frames run only while the layer is started.
    void start() { started_ = true; }
    void stop() { started_ = false; }
    bool isStarted() const { return started_; }

    // The native layer.
    const std::shared_ptr<Stage>& nativeStage() const { return nativeStage_; }

    // Pointer input in output pixels; `renderer` maps them onto the layers as it last drew them.
    // A touch belongs to the native layer when it begins on something of that layer.
    void enqueuePointer(const PointerInput& p, const Renderer& renderer);
    // Scrolls the list under the pointer (the nearest ScrollContainer holding what lies there)
    // by WHEEL_LINE units a line, as a drag would, but at once. Nothing while a finger drags it.
    void scrollAt(const WheelInput& wheel, const Renderer& renderer);
    static constexpr double WHEEL_LINE = 40;
    // A touch straight in the main layer's units (scripts and tests).
    void enqueueTouch(int id, TouchPhase phase, double stageX, double stageY);
    // A touch of the main layer that began now would be dropped (see TouchProcessor).
    bool touchesSpent() const { return touches_.touchesSpent(); }

    void frame(double passedMs);
    void render(Renderer& renderer);

  private:
    Services services_;
    Random random_;
    // The tweener outlives the stages: views that leave with a stage cancel their tweens on it.
    Tweener tweener_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Stage> nativeStage_;
    TouchProcessor touches_;
    TouchProcessor nativeTouches_;
    std::map<int, bool> touchOnNative_;
    AdsExtension* ads_ = nullptr;
    bool started_ = true;
    Subscription deactivateSub_;
};

}  // namespace engine
