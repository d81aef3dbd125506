#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace engine {

namespace detail {
struct ListenerEntry {
    std::uint64_t id;
    std::string type;
    std::function<void(Event&)> callback;
    bool alive = true;
};

class ListenerRegistry {
  public:
    std::uint64_t add(const std::string& type, std::function<void(Event&)> cb);
    void remove(std::uint64_t id);
    bool contains(std::uint64_t id) const;
    bool has(const std::string& type) const;
    // Listeners of a type as they stand now; the dispatch walks this copy and skips entries that
    // were removed meanwhile, so removal during a dispatch takes effect at once and additions wait
    // for the next dispatch.
    std::vector<std::shared_ptr<ListenerEntry>> snapshot(const std::string& type) const;
    void clear();

  private:
    std::vector<std::shared_ptr<ListenerEntry>> entries_;
    std::uint64_t nextId_ = 1;
};
}  // namespace detail

// Synchronous event source with string event types. Listeners run in registration order before
// dispatchEvent returns. A bubbling event then visits bubbleParent() up the chain.
class EventDispatcher {
  public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Subscription addEventListener(const std::string& type, std::function<void(Event&)> listener);
    Subscription addEventListener(const std::string& type, std::function<void()> listener);
    bool hasEventListener(const std::string& type) const;
    void removeEventListeners();

    virtual void dispatchEvent(Event& event);
    virtual void dispatchEventWith(const std::string& type, bool bubbles = false);

  protected:
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

  private:
    void invoke(Event& event);
    std::shared_ptr<detail::ListenerRegistry> registry_;
};

}  // namespace engine
