/*
 * Keeps tweens, custom values and delayed calls alike as Entry objects in one list, stepped in the
 * order they were added. The public calls fill an Entry and pass it to add(); advanceTime() takes
 * it through delay, start, value writing and completion. Cancelling clears the entry's alive flag.
 * While advancing_ is above zero the list is being walked, so dead entries stay in place until the
 * outermost advance sweeps them out.
 */
#include "engine/animation/Tweener.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/DisplayObject.h"

namespace engine {

namespace {

enum class Property { X, Y, SCALE_X, SCALE_Y, SCALE, ROTATION, ALPHA, WIDTH, HEIGHT };

// Matches the exact, case-sensitive name, and throws for an unknown one.
Property parse(const std::string& name) {
    static const std::pair<const char*, Property> names[] = {{"x", Property::X},
                                                             {"y", Property::Y},
                                                             {"scaleX", Property::SCALE_X},
                                                             {"scaleY", Property::SCALE_Y},
                                                             {"scale", Property::SCALE},
                                                             {"rotation", Property::ROTATION},
                                                             {"alpha", Property::ALPHA},
                                                             {"width", Property::WIDTH},
                                                             {"height", Property::HEIGHT}};
    for (const auto& [n, p] : names)
        if (name == n) return p;
    throw std::logic_error("This property no support");
}

double read(const DisplayObject& o, Property p) {
    switch (p) {
        case Property::X:
            return o.x();
        case Property::Y:
            return o.y();
        case Property::SCALE_X:
        // The combined scale has no single value to read, so its tween starts from the horizontal
        // scale.
        case Property::SCALE:
            return o.scaleX();
        case Property::SCALE_Y:
            return o.scaleY();
        case Property::ROTATION:
            return o.rotation();
        case Property::ALPHA:
            return o.alpha();
        case Property::WIDTH:
            return o.width();
        case Property::HEIGHT:
            return o.height();
    }
    return 0;
}

void write(DisplayObject& o, Property p, double v) {
    switch (p) {
        case Property::X:
            return o.setX(v);
        case Property::Y:
            return o.setY(v);
        case Property::SCALE_X:
            return o.setScaleX(v);
        case Property::SCALE_Y:
            return o.setScaleY(v);
        case Property::SCALE:
            return o.setScale(v);
        case Property::ROTATION:
            return o.setRotation(v);
        case Property::ALPHA:
            return o.setAlpha(v);
        case Property::WIDTH:
            return o.setWidth(v);
        case Property::HEIGHT:
            return o.setHeight(v);
    }
}

// Accumulated float time is a hair short of round figures (6 frames of 1/60 s sum to 0.09999...).
constexpr double EPSILON = 1e-9;

}  // namespace

// One scheduled item. A display tween fills props, a custom value fills setter, and a delayed call
// has neither, just a delay and onComplete.
struct Tweener::Entry {
    TweenId id = NO_TWEEN;
    // Compared as an address for removal and lookup; null means that no owner can cancel the entry
    // by key.
    const void* key = nullptr;
    // Needed beside the weak pointer, because one that was never set also counts as expired and
    // would end custom values and delayed calls.
    bool hasTarget = false;
    std::weak_ptr<DisplayObject> target;
    struct Prop {
        Property property;
        // from is a placeholder until the tween starts, when advanceTime() reads the object's
        // current value into it.
        double from, to;
    };
    std::vector<Prop> props;
    std::function<void(double)> setter;  // a custom value
    double from = 0, to = 0;
    double duration = 0, delayLeft = 0, elapsed = 0;
    // A cleared alive flag marks an entry as finished or cancelled; it may stay in the list until
    // the running advance ends.
    bool started = false, alive = true;
    TweenOptions options;
};

Tweener::Tweener() = default;
Tweener::~Tweener() = default;

// Negative delays and durations become 0. Ids count up from 1, which keeps them apart from
// NO_TWEEN.
TweenId Tweener::add(std::unique_ptr<Entry> e) {
    e->id = nextId_++;
    e->delayLeft = std::max(0.0, e->options.delay);
    e->duration = std::max(0.0, e->duration);
    // Copied out first, since e is empty once it has been moved into the list.
    const TweenId id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

TweenId Tweener::tween(const std::shared_ptr<DisplayObject>& target, double duration,
                       const std::vector<std::pair<std::string, double>>& properties, TweenOptions options) {
    if (!target) throw std::invalid_argument("A tween needs a target");
    auto e = std::make_unique<Entry>();
    // An unknown name throws here, before add(), so the tweener's list is left unchanged.
    for (const auto& [name, value] : properties) e->props.push_back({parse(name), 0, value});
    // Converted from a DisplayObject pointer, as the removeTweens() and containsTweens() overloads
    // do, so that the addresses compare equal.
    e->key = static_cast<const void*>(target.get());
    e->hasTarget = true;
    e->target = target;
    e->duration = duration;
    e->options = std::move(options);
    return add(std::move(e));
}

// Unlike a display tween, the start value is fixed by the caller now and not read when the delay
// is over.
TweenId Tweener::tween(const void* key, double duration, double from, double to,
                       std::function<void(double)> setter, TweenOptions options) {
    auto e = std::make_unique<Entry>();
    e->key = key;
    e->setter = std::move(setter);
    e->from = from;
    e->to = to;
    e->duration = duration;
    e->options = std::move(options);
    return add(std::move(e));
}

// An entry of zero duration: the advance that uses up the delay also completes it. With a delay of
// 0, fn runs in a following advance and not inside this call.
TweenId Tweener::delayedCall(double seconds, std::function<void()> fn, const void* key) {
    auto e = std::make_unique<Entry>();
    e->key = key;
    e->options.delay = seconds;
    e->options.onComplete = std::move(fn);
    return add(std::move(e));
}

void Tweener::removeTweens(const void* key) {
    // Delayed calls without an owner have a null key too, and a null argument must not cancel them
    // all.
    if (!key) return;
    for (auto& e : entries_)
        if (e->key == key) e->alive = false;
    // Erasing during an advance would shift entries under its index loop and free the one whose
    // callback is running.
    if (advancing_ == 0) std::erase_if(entries_, [](const auto& e) { return !e->alive; });
}

void Tweener::removeTweens(const DisplayObject* target) {
    removeTweens(static_cast<const void*>(target));
}

void Tweener::removeById(TweenId id) {
    for (auto& e : entries_)
        if (e->id == id) e->alive = false;
    if (advancing_ == 0) std::erase_if(entries_, [](const auto& e) { return !e->alive; });
}

void Tweener::removeAll() {
    for (auto& e : entries_) e->alive = false;
    if (advancing_ == 0) entries_.clear();
}

// A dead target does not count even while its entry is still listed, so a new object at the same
// address is not taken for the old one.
bool Tweener::containsTweens(const void* key) const {
    if (!key) return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->alive && e->key == key && !(e->hasTarget && e->target.expired());
    });
}

bool Tweener::containsTweens(const DisplayObject* target) const {
    return containsTweens(static_cast<const void*>(target));
}

// Looks at the alive flag alone, so a tween whose target is gone still counts until the next
// advance notices it.
bool Tweener::contains(TweenId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->alive && e->id == id; });
}

int Tweener::numTweens() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
}

// Negative time counts as 0. Such a step can still start an entry that has no delay, or complete
// one of zero duration.
void Tweener::advanceTime(double seconds) {
    if (seconds < 0) seconds = 0;
    // A counter and not a flag, because a callback may call advanceTime() again and the inner call
    // must not sweep the list.
    ++advancing_;
    const std::size_t count = entries_.size();  // tweens added by callbacks wait for the next advance
    for (std::size_t i = 0; i < count; ++i) {
        // Callbacks may add entries and make the vector reallocate. Indexing survives that, and so
        // does this pointer, as each Entry has its own allocation.
        Entry* e = entries_[i].get();
        if (!e->alive) continue;
        std::shared_ptr<DisplayObject> target;
        if (e->hasTarget) {
            // The shared pointer keeps the object alive for the whole step, even if a callback
            // drops the last other reference.
            target = e->target.lock();
            if (!target) {
                e->alive = false;  // the object is gone, and so is its animation
                continue;
            }
        }
        double dt = seconds;
        if (e->delayLeft > 0) {
            e->delayLeft -= dt;
            if (e->delayLeft > EPSILON) continue;
            // The part of the step beyond the delay goes into the tween: a delay of 0.5 s in steps
            // of 0.2 s ends in the third with 0.1 s to spare.
            dt = std::max(0.0, -e->delayLeft);
            e->delayLeft = 0;
        }
        if (!e->started) {
            // Set before onStart, so that an advance made from inside the callback does not start
            // the entry twice.
            e->started = true;
            // props is filled for display tweens alone, so target is not null whenever this loop
            // has something to read.
            for (auto& p : e->props) p.from = read(*target, p.property);
            if (e->options.onStart) {
                auto cb = e->options.onStart;
                cb();
                // The callback may have cancelled this very tween, and then no value may be
                // written. The checks after the setter and onUpdate serve the same end.
                if (!e->alive) continue;
            }
        }
        e->elapsed += dt;
        const bool done = e->duration <= 0 || e->elapsed >= e->duration - EPSILON;
        // A duration of 0 is already done, so the division is not reached with it.
        const double progress = done ? 1.0 : e->elapsed / e->duration;
        const double eased = ease(e->options.transition, progress);
        for (const auto& p : e->props) write(*target, p.property, p.from + (p.to - p.from) * eased);
        if (e->setter) e->setter(e->from + (e->to - e->from) * eased);
        if (!e->alive) continue;
        if (e->options.onUpdate) {
            auto cb = e->options.onUpdate;
            cb();
            if (!e->alive) continue;
        }
        if (done) {
            // Cleared before the callback, which therefore finds this tween gone from contains()
            // and numTweens() and can start a successor.
            e->alive = false;
            if (e->options.onComplete) {
                auto cb = std::move(e->options.onComplete);
                cb();
            }
        }
    }
    if (--advancing_ == 0) std::erase_if(entries_, [](const auto& e) { return !e->alive; });
}

}  // namespace engine
