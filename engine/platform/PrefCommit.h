#pragma once

namespace engine {

class PrefStore;

// Holds back every save asked of the store while it lives and makes one when it ends, so the
// values one action changes reach the disk together or not at all. Commits nest: only the outermost
// one saves.
class PrefCommit {
  public:
    explicit PrefCommit(PrefStore& store);
    ~PrefCommit();
    PrefCommit(const PrefCommit&) = delete;
    PrefCommit& operator=(const PrefCommit&) = delete;

  private:
    PrefStore& store_;
};

}  // namespace engine
