#pragma once

namespace engine {

// Strips at the top and bottom of the portrait canvas, in canvas units, that layouts keep clear:
// what the device holds (a notch, a gesture bar: the safe area) and, inside it, what something drawn
// over the game holds (an ad banner). world.Get<ScreenInsets>().
class ScreenInsets {
  public:
    float top() const { return safeTop_ + top_; }
    float bottom() const { return safeBottom_ + bottom_; }
    // The banner's strips, on top of the safe area.
    void SetTop(float units) { top_ = units > 0 ? units : 0; }
    void SetBottom(float units) { bottom_ = units > 0 ? units : 0; }
    // The device's own strips.
    void SetSafeArea(float top, float bottom) {
        safeTop_ = top > 0 ? top : 0;
        safeBottom_ = bottom > 0 ? bottom : 0;
    }
    float safeTop() const { return safeTop_; }
    float safeBottom() const { return safeBottom_; }

  private:
    float top_ = 0;
    float bottom_ = 0;
    float safeTop_ = 0;
    float safeBottom_ = 0;
};

}  // namespace engine
