#pragma once

#include <map>
#include <string>
#include <vector>

// The stages that cannot be played this run, each with the file it should have come from, so the
// menu can name it to the player instead of opening a checkpoint with nobody in it. Filled once at
// start-up by whoever reads the stage files; held by the world.
class UnavailableStages {
  public:
    void Add(int level, std::string file) { files_[level] = std::move(file); }
    bool Contains(int level) const { return files_.contains(level); }
    // Empty when the stage is playable.
    std::string File(int level) const;
    std::vector<int> Levels() const;
    // What the player reads when asking for the stage.
    static std::string Notice(int level, const std::string& file);

  private:
    std::map<int, std::string> files_;
};
