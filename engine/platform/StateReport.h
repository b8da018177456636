#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What the running game says about itself when asked (the headless driver's dump). Each subsystem adds
// a section under its own key; sections are written in the order they were added.
class StateReport {
  public:
    using Section = std::function<void(nlohmann::ordered_json& out)>;

    void Add(std::string key, Section section) { sections_.emplace_back(std::move(key), std::move(section)); }

    nlohmann::ordered_json Collect() const {
        nlohmann::ordered_json report = nlohmann::ordered_json::object();
        for (const auto& [key, section] : sections_) {
            nlohmann::ordered_json part = nlohmann::ordered_json::object();
            section(part);
            report[key] = std::move(part);
        }
        return report;
    }

  private:
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace engine
