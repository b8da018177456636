#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Touch.h"
#include "engine/runtime/FrameHook.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Canvas;
class Graphic;
class World;

// Turns the frame's touches into widget events, in the Input phase right after Input has applied
// them (it makes the Input service first, so it runs after it).
//
// A touch goes to the topmost raycast target under it: canvases from the highest sort order down,
// and within one the reverse of drawing order, so the last sibling, deepest first, is tested first.
// From the object hit, each kind of event goes to the nearest object at or above it with a handler
// for that kind, and there to every enabled handler of that kind on that object (a scroll view and
// a snapping component beside it both hear the drag). A raycast target without handlers above it
// still catches the touch: a full-screen blocker swallows everything under it.
//
//   down   when the touch goes down
//   up     when it lifts (or is cancelled), to the object that got the down, wherever the touch is now
//   click  when it lifts over the same click handler it went down on, having never moved further
//          than dragThreshold from where it went down, and the widget has not slid under the finger
//          by more than kCarriedShare of its size meanwhile: a screen sliding in can carry a button
//          across a finger aimed at another, and that touch is no tap on it
//   drag   begin once it moves past dragThreshold, then every move, end when it lifts; routed to
//          the nearest drag handler above the object it went down on
class EventSystem : public FrameHook {
  public:
    explicit EventSystem(World& world);

    // Canvas units, so the same finger movement counts on every screen density.
    float dragThreshold = 10.0f;
    static constexpr float kCarriedShare = 0.5f;
    // Off: touches reach no widget (Input still reads them).
    bool sendEvents = true;

    void OnPhase(FramePhase phase) override;

    // The topmost graphic that catches a touch at this screen point, or none.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    // Every one, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
    // Whether the primary pointer is (or, once lifted, was last) over a widget that catches touches:
    // game code asks before treating a touch as aimed at the 3D scene.
    bool IsPointerOverWidget() const;
    bool IsPointerOverWidget(int pointerId) const;
    // Whether a touch would land on `target` (it or one of its children is the topmost graphic there),
    // at `screenPoint` or, without one, at the centre of the target's rectangle. A key that stands in
    // for a touch asks first, so it is refused whenever the touch would be.
    bool Reaches(const Object& target) const;
    bool Reaches(const Object& target, glm::vec2 screenPoint) const;

    Object* pressTarget(int pointerId) const;
    bool dragging(int pointerId) const;

    // The nearest object at or above `from` with an enabled component implementing Handler.
    template <class Handler>
    static Object* FindHandler(Object* from);

  private:
    struct Pointer {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        Ref<Object> hit;
        Ref<Object> down;
        Ref<Object> click;
        Ref<Object> drag;
        std::optional<glm::vec2> onClick;  // where on the click handler's rectangle the press was, 0..1
        float thresholdPixels = 10.0f;
        bool eligibleForClick = true;
        bool dragging = false;
    };

    void Process();
    void Press(const Touch& touch, const std::vector<DrawOrder::Item>& order);
    void Move(Pointer& pointer, const Touch& touch);
    void Release(Pointer& pointer, const Touch& touch, bool canceled,
                 const std::vector<DrawOrder::Item>& order);
    Pointer* FindPointer(int id);
    PointerEvent MakeEvent(const Pointer& pointer, const Touch& touch, Object* receiver) const;
    template <class Handler, class Fn>
    void Deliver(Object* target, const Pointer& pointer, const Touch& touch, Fn&& fn) const;
    // Where the screen point falls on the object's rectangle, 0..1 across each side.
    static std::optional<glm::vec2> PlaceOn(const Object* object, glm::vec2 screenPoint);
    static Graphic* RaycastIn(const std::vector<DrawOrder::Item>& order, glm::vec2 screenPoint);

    World& world_;
    std::vector<Pointer> pointers_;
};

template <class Handler>
Object* EventSystem::FindHandler(Object* from) {
    for (Object* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return o;
    return nullptr;
}

}  // namespace engine
