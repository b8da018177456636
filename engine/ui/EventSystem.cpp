/*
 * Follows each touch from press to release and calls the handlers on the objects it concerns.
 * Process runs once per Input phase: it first cancels pointers whose touch has vanished, then
 * hands the remaining touches to Press, Move or Release by phase. Press picks the receivers for
 * the whole touch and stores them in `pointers_`; Move and Release only read them back. Handlers
 * run in the middle of all this and may change that list, so pointers are copied or looked up
 * again around each delivery.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {
    world_.Get<Input>();
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) Process();
}

// Walks the drawing order backwards to meet the topmost graphic first. A graphic whose clip
// excludes the point is passed over, so the touch can reach what lies beneath. The clip is in
// canvas units, hence the conversion of the point.
Graphic* EventSystem::RaycastIn(const std::vector<DrawOrder::Item>& order, glm::vec2 screenPoint) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!it->graphic->HitTest(screenPoint)) continue;
        if (it->clip && !it->clip->Contains(it->canvas->ScreenToCanvas(screenPoint))) continue;
        return it->graphic;
    }
    return nullptr;
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) const {
    return RaycastIn(DrawOrder::Collect(world_), screenPoint);
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<Graphic*> out;
    auto order = DrawOrder::Collect(world_);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!it->graphic->HitTest(screenPoint)) continue;
        if (it->clip && !it->clip->Contains(it->canvas->ScreenToCanvas(screenPoint))) continue;
        out.push_back(it->graphic);
    }
    return out;
}

bool EventSystem::IsPointerOverWidget() const {
    return Raycast(world_.Get<Input>().pointerPosition()) != nullptr;
}

bool EventSystem::IsPointerOverWidget(int pointerId) const {
    const Touch* touch = world_.Get<Input>().FindTouch(pointerId);
    return touch && Raycast(touch->position) != nullptr;
}

bool EventSystem::Reaches(const Object& target) const {
    const RectTransform* rect = target.GetComponent<RectTransform>();
    return rect && Reaches(target, rect->screenRect().center());
}

bool EventSystem::Reaches(const Object& target, glm::vec2 screenPoint) const {
    // With events off a touch reaches nothing, so the answer agrees with what Process would do.
    if (!sendEvents) return false;
    const Graphic* hit = Raycast(screenPoint);
    // Climbs from the graphic that was hit, so a label inside a button counts as the button, while
    // an unrelated graphic lying on top makes this false.
    for (const Object* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        if (o == &target) return true;
    return false;
}

Object* EventSystem::pressTarget(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.down.get() ? p.down.get() : p.click.get();
    return nullptr;
}

bool EventSystem::dragging(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.dragging;
    return false;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void EventSystem::Process() {
    const Input& input = world_.Get<Input>();
    // Copied: a handler may change what the input reads next frame, never this one's list.
    const std::vector<Touch> touches = input.touches();
    std::vector<DrawOrder::Item> order;
    bool collected = false;
    // Collects on first use and keeps the result for the rest of the frame, so a frame with only
    // moving or resting touches never walks the world here.
    auto drawOrder = [&]() -> const std::vector<DrawOrder::Item>& {
        if (!collected) order = DrawOrder::Collect(world_);
        collected = true;
        return order;
    };

    // A touch the input stopped reporting without a release still lets go of what it held.
    for (size_t i = 0; i < pointers_.size();) {
        auto found = std::find_if(touches.begin(), touches.end(),
                                  [&](const Touch& t) { return t.id == pointers_[i].id; });
        // Release erases the entry, so `i` stays where it is and then refers to the next pointer.
        // The press position stands in for the lost touch's position.
        if (found == touches.end()) {
            Touch gone;
            gone.id = pointers_[i].id;
            gone.position = gone.startPosition = pointers_[i].pressPosition;
            gone.phase = TouchPhase::Canceled;
            Release(pointers_[i], gone, true, drawOrder());
        } else {
            ++i;
        }
    }
    if (!sendEvents) {
        // Whatever was held lets go, so no button stays pressed while events are off.
        while (!pointers_.empty()) {
            // Each Release erases the front entry, which is what ends this loop.
            Touch gone;
            gone.id = pointers_.front().id;
            const Touch* now = input.FindTouch(gone.id);
            gone.position = now ? now->position : pointers_.front().pressPosition;
            gone.phase = TouchPhase::Canceled;
            Release(pointers_.front(), gone, true, drawOrder());
        }
        // Touches that begin while events are off get no Pointer. If events come back on
        // mid-touch, that finger stays ignored until it goes down again.
        return;
    }

    for (const Touch& touch : touches) {
        Pointer* pointer = FindPointer(touch.id);
        switch (touch.phase) {
            case TouchPhase::Began:
                // A second Began for an id already held is ignored, so the first press keeps its
                // targets.
                if (!pointer) Press(touch, drawOrder());
                break;
            case TouchPhase::Moved:
                if (pointer) Move(*pointer, touch);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                if (!pointer) break;
                // The last movement is applied before letting go, so a touch that crosses the
                // threshold in its final frame starts a drag and loses its click.
                if (touch.deltaPosition != glm::vec2(0.0f)) Move(*pointer, touch);
                // Looked up again because the drag handlers called by Move may have changed the
                // list.
                if (Pointer* still = FindPointer(touch.id)) Release(*still, touch, false, drawOrder());
                break;
            case TouchPhase::Canceled:
                if (pointer) Release(*pointer, touch, true, drawOrder());
                break;
        }
    }
}

PointerEvent EventSystem::MakeEvent(const Pointer& pointer, const Touch& touch, Object* receiver) const {
    PointerEvent e;
    e.pointerId = touch.id;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.pressPosition = pointer.pressPosition;
    // This is the object of the graphic that was hit, which may be a descendant of the receiver.
    e.pressTarget = pointer.hit.get();
    e.dragging = pointer.dragging;
    e.canvas = receiver ? receiver->GetComponentInParent<Canvas>() : nullptr;
    // Without a canvas above the receiver, canvas units equal screen pixels. At a scale of 2, a
    // position of (200, 100) becomes (100, 50).
    float scale = e.canvas ? e.canvas->scaleFactor() : 1.0f;
    e.canvasPosition = e.position / scale;
    e.canvasDelta = e.delta / scale;
    e.canvasPressPosition = e.pressPosition / scale;
    return e;
}

template <class Handler, class Fn>
void EventSystem::Deliver(Object* target, const Pointer& pointer, const Touch& touch, Fn&& fn) const {
    if (!target || target->destroyed()) return;
    PointerEvent event = MakeEvent(pointer, touch, target);
    // Copied: a handler may add components to its object.
    std::vector<std::shared_ptr<Component>> components = target->components();
    for (const auto& c : components) {
        // Tested inside the loop, so a component disabled by an earlier handler no longer hears
        // the same event.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c.get())) fn(*handler, event);
    }
}

void EventSystem::Press(const Touch& touch, const std::vector<DrawOrder::Item>& order) {
    Graphic* hit = RaycastIn(order, touch.position);
    Object* hitObject = hit ? &hit->object() : nullptr;
    Pointer p;
    p.id = touch.id;
    p.pressPosition = touch.position;
    p.hit = hitObject;
    // The three receivers are found separately and may be different objects: a button can take the
    // down and click while a scroll view above it takes the drag.
    p.down = FindHandler<IPointerDownHandler>(hitObject);
    p.click = FindHandler<IPointerClickHandler>(hitObject);
    p.drag = FindHandler<IDragHandler>(hitObject);
    p.onClick = PlaceOn(p.click.get(), touch.position);
    Canvas* canvas = hit ? hit->canvas() : nullptr;
    // Converted to pixels once, at the press: a threshold of 10 on a canvas scaled by 2 means 20
    // pixels for this touch.
    p.thresholdPixels = dragThreshold * (canvas ? canvas->scaleFactor() : 1.0f);
    // Stored before the delivery, so a handler asking for pressTarget already sees this press. The
    // delivery uses the local `p`, which stays valid if the list grows.
    pointers_.push_back(p);
    Deliver<IPointerDownHandler>(p.down.get(), p, touch,
                                 [](IPointerDownHandler& h, const PointerEvent& e) { h.OnPointerDown(e); });
}

void EventSystem::Move(Pointer& pointer, const Touch& touch) {
    int id = pointer.id;
    // Measures the straight distance from the press, not the path travelled, and must exceed the
    // threshold. Once exceeded, the click is lost for good, even if the finger returns or nothing
    // handles the drag.
    if (!pointer.dragging && glm::length(touch.position - pointer.pressPosition) > pointer.thresholdPixels) {
        pointer.eligibleForClick = false;
        if (pointer.drag) {
            pointer.dragging = true;
            Deliver<IBeginDragHandler>(pointer.drag.get(), pointer, touch,
                                       [](IBeginDragHandler& h, const PointerEvent& e) { h.OnBeginDrag(e); });
        }
    }
    // Handlers may have pressed other pointers; look this one up again.
    Pointer* p = FindPointer(id);
    // The frame that begins a drag also sends its OnDrag right after, carrying that frame's delta
    // alone and not the whole distance since the press.
    if (p && p->dragging && touch.deltaPosition != glm::vec2(0.0f))
        Deliver<IDragHandler>(p->drag.get(), *p, touch,
                              [](IDragHandler& h, const PointerEvent& e) { h.OnDrag(e); });
}

std::optional<glm::vec2> EventSystem::PlaceOn(const Object* object, glm::vec2 screenPoint) {
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const Rect r = rect->rect();
    const std::optional<glm::vec2> local = rect->ScreenToLocal(screenPoint);
    // An empty rectangle has no relative place, and the division below would be by zero.
    if (!local || r.width <= 0 || r.height <= 0) return std::nullopt;
    // With the minimum at (-50, -20) and a size of (100, 40), the local point (0, 0) gives (0.5,
    // 0.5).
    return (*local - r.min()) / r.size();
}

void EventSystem::Release(Pointer& pointer, const Touch& touch, bool canceled,
                          const std::vector<DrawOrder::Item>& order) {
    Pointer p = pointer;  // handlers may start new presses and move the list
    // Removed before any handler runs, so during the up, click and end-drag calls pressTarget and
    // dragging already report this pointer as let go.
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == p.id; });

    Deliver<IPointerUpHandler>(p.down.get(), p, touch,
                               [](IPointerUpHandler& h, const PointerEvent& e) { h.OnPointerUp(e); });
    // A drag can't also click, because Move clears eligibleForClick before it sets dragging.
    if (!canceled && p.eligibleForClick && p.click) {
        Graphic* now = RaycastIn(order, touch.position);
        Object* clickNow = FindHandler<IPointerClickHandler>(now ? &now->object() : nullptr);
        const std::optional<glm::vec2> place = PlaceOn(clickNow, touch.position);
        // Compares places relative to the widget, so it notices the widget moving under a still
        // finger. Pressed at 0.2 of the width and lifted at 0.8, the shift of 0.6 exceeds 0.5 and
        // the click is dropped. Either axis is enough; if a place is unknown, only the handler
        // comparison decides.
        const bool carried =
            p.onClick && place &&
            glm::any(glm::greaterThan(glm::abs(*place - *p.onClick), glm::vec2(kCarriedShare)));
        if (clickNow == p.click.get() && !carried)
            Deliver<IPointerClickHandler>(
                clickNow, p, touch,
                [](IPointerClickHandler& h, const PointerEvent& e) { h.OnPointerClick(e); });
    }
    if (p.dragging) {
        // Cleared first, so the OnEndDrag event says dragging is false, whereas the OnPointerUp
        // event before it still said true.
        p.dragging = false;
        Deliver<IEndDragHandler>(p.drag.get(), p, touch,
                                 [](IEndDragHandler& h, const PointerEvent& e) { h.OnEndDrag(e); });
    }
}

}  // namespace engine
