#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "gameplay/Mistake.h"

class LevelController;

// The stage's wrong verdicts in the order they were given. It lives on the stage instance, so a
// retry or the next stage starts with none and the result screen still finds the finished stage's.
class StageMistakes : public engine::Component {
  public:
    static StageMistakes& Of(LevelController& level);
    // None before the first wrong verdict of the stage, or without a stage.
    static const StageMistakes* Find(const LevelController* level);

    void Add(Mistake mistake) { list_.push_back(std::move(mistake)); }
    const std::vector<Mistake>& list() const { return list_; }

  private:
    std::vector<Mistake> list_;
};
