#pragma once

namespace engine {

// Strips at the top and bottom of the portrait canvas, in canvas units, that something drawn over
// the game holds (an ad banner) and that layouts keep clear. world.Get<ScreenInsets>().
class ScreenInsets {
  public:
    float top() const { return top_; }
    float bottom() const { return bottom_; }
    void SetTop(float units) { top_ = units > 0 ? units : 0; }
    void SetBottom(float units) { bottom_ = units > 0 ? units : 0; }

  private:
    float top_ = 0;
    float bottom_ = 0;
};

}  // namespace engine
