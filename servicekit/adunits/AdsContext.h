#pragma once

#include <string>

namespace vornex {

// What an ad unit tells analytics about where an ad was shown. This game has no songs or screens to
// name, so every text reads "empty" and the level 1, and setting them changes nothing.
class AdsContext {
  public:
    static constexpr const char* ADS_TYPE_CONTINUE = "continue";
    static constexpr const char* ADS_TYPE_DIAMOND = "getdiamond";
    static constexpr const char* ADS_TYPE_X2DIAMOND = "x2diamond";
    static constexpr const char* ADS_TYPE_UNLOCKSONG = "unlocksong";
    static constexpr const char* SONG_ID = "song_id";
    static constexpr const char* SONG_NAME = "song_name";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* TYPE = "type";

    std::string SongId() const { return kEmpty; }
    void SongId(const std::string& /*value*/) {}
    std::string SongName() const { return kEmpty; }
    void SongName(const std::string& /*value*/) {}
    std::string Screen() const { return kEmpty; }
    void Screen(const std::string& /*value*/) {}
    std::string Type() const { return kEmpty; }
    void Type(const std::string& /*value*/) {}
    int Level() const { return 1; }
    void Level(int /*value*/) {}

  private:
    static constexpr const char* kEmpty = "empty";
};

}  // namespace vornex
