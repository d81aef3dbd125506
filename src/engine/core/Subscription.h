#pragma once
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
class ListenerRegistry;
}

// Move-only handle of one listener. Resetting or destroying it removes the listener, so an owner
// that holds its subscriptions as members can never be called back after it is gone.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerRegistry> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}
    ~Subscription() { reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : registry_(std::move(other.registry_)), id_(other.id_) {
        other.id_ = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept;

    void reset();
    // True while the listener is registered with a dispatcher that still exists.
    bool active() const;

  private:
    std::weak_ptr<detail::ListenerRegistry> registry_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
