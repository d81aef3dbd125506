/*
 * Lets a test subscribe to an event source, act on it, and then compare the collected names with
 * an expected sequence.
 */
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventDispatcher.h"

namespace tallyhaven::testing {

// Writes down, in order, every event of the given types that a source announces.
class EventLog {
  public:
    // Each listener captures this, so the log must stay at the same address once it watches a
    // source.
    void watch(engine::EventDispatcher& source, std::initializer_list<std::string> types) {
        for (const auto& type : types)
            subs.push_back(source.addEventListener(type, [this, type] { events.push_back(type); }));
    }
    // Empties the log too, so the next call returns only later events.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e == type;
        return n;
    }
    const std::vector<std::string>& all() const { return events; }

  private:
    std::vector<engine::Subscription> subs;
    std::vector<std::string> events;
};

}  // namespace tallyhaven::testing
