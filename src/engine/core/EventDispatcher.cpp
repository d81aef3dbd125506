/*
 * Delivers events to listeners and ties each listener's life to its Subscription. addEventListener
 * stores the callback in a shared registry and returns a handle with its id and a weak pointer, so
 * either side may go first: resetting the handle removes the entry, and once the registry is gone
 * the reset has nothing to remove. dispatchEvent sets the target, then invoke walks a snapshot of
 * the listeners here and, for a bubbling event, at each parent until one stops it.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace engine {

namespace detail {

std::uint64_t ListenerRegistry::add(const std::string& type, std::function<void(Event&)> cb) {
    // Ids start at 1 and a registry does not hand one out twice; 0 marks a Subscription that holds
    // nothing.
    auto id = nextId_++;
    entries_.push_back(std::make_shared<ListenerEntry>(ListenerEntry{id, type, std::move(cb)}));
    return id;
}

// Clears alive before erasing, since a dispatch in progress may still hold the entry in its
// snapshot. An unknown id is ignored.
void ListenerRegistry::remove(std::uint64_t id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    (*it)->alive = false;
    entries_.erase(it);
}

bool ListenerRegistry::contains(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
}

bool ListenerRegistry::has(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

std::vector<std::shared_ptr<ListenerEntry>> ListenerRegistry::snapshot(const std::string& type) const {
    std::vector<std::shared_ptr<ListenerEntry>> out;
    for (const auto& e : entries_)
        if (e->type == type) out.push_back(e);
    return out;
}

void ListenerRegistry::clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
}

}  // namespace detail

// Drops its own listener before taking the other's; zeroing other.id_ keeps the moved-from handle
// from removing it later.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Subscription::reset() {
    if (id_ != 0) {
        if (auto reg = registry_.lock()) reg->remove(id_);
    }
    registry_.reset();
    id_ = 0;
}

bool Subscription::active() const {
    if (id_ == 0) return false;
    auto reg = registry_.lock();
    return reg && reg->contains(id_);
}

EventDispatcher::EventDispatcher() : registry_(std::make_shared<detail::ListenerRegistry>()) {}

EventDispatcher::~EventDispatcher() {
    // Marks the entries dead, so an invoke that is still running when a listener destroys this
    // dispatcher calls no more of them.
    registry_->clear();
}

Subscription EventDispatcher::addEventListener(const std::string& type,
                                               std::function<void(Event&)> listener) {
    return Subscription(registry_, registry_->add(type, std::move(listener)));
}

Subscription EventDispatcher::addEventListener(const std::string& type, std::function<void()> listener) {
    return addEventListener(type, std::function<void(Event&)>([fn = std::move(listener)](Event&) { fn(); }));
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return registry_->has(type);
}

void EventDispatcher::removeEventListeners() {
    registry_->clear();
}

void EventDispatcher::invoke(Event& event) {
    // Keep the registry alive even if a listener destroys this dispatcher.
    auto registry = registry_;
    event.currentTarget_ = this;
    for (auto& entry : registry->snapshot(event.type())) {
        if (!entry->alive) continue;
        entry->callback(event);
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Cleared so that an event object can be dispatched again after an earlier stop.
    event.stopped_ = false;
    if (!event.bubbles()) {
        invoke(event);
        return;
    }
    // The chain is fixed before any listener runs, as a listener may move the target in the tree.
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d != nullptr; d = d->bubbleParent()) chain.push_back(d);
    for (EventDispatcher* d : chain) {
        d->invoke(event);
        // Looked at between dispatchers, so after stopPropagation() the remaining listeners of
        // this one still run.
        if (event.propagationStopped()) break;
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace engine
