/*
 * Keeps the scene tree: parent and child links, sibling order, activation and lookup by name.
 * State such as activity is worked out by walking up the parent links at each call, so nothing
 * cached needs refreshing after a move. SetActive and SetParent both note the activity before
 * their change and hand it to PropagateActivation, which tells the world about the objects whose
 * effective state flipped.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

namespace engine {

Object::Object(World& world, std::string name, uint64_t id)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    PropagateActivation(wasActive);
}

void Object::PropagateActivation(bool wasActive) {
    bool nowActive = activeInHierarchy();
    // Under an inactive ancestor both values are false, so flipping this object's own flag tells
    // nobody until that ancestor comes back.
    if (wasActive == nowActive) return;
    // Only the part of the subtree whose own flags are on changes state with this object.
    std::vector<Object*> changed;
    // The full list is gathered before the first notification, so one that edits child lists
    // cannot upset the walk.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        changed.push_back(o);
        // Pushed in reverse so that siblings pop in their list order, with parents ahead of their
        // children.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(*it);
    }
    for (Object* o : changed)
        world_.OnActivationChanged(*o, nowActive);
}

bool Object::persistent() const {
    const Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->persistent_;
}

bool Object::isStatic() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->static_) return true;
    return false;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    // The walk begins at the new parent itself, so making an object its own parent is refused as
    // well as a cycle through a descendant. A null parent skips it.
    for (const Object* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent refused: \"" + parent->name_ + "\" is inside \"" + name_ + "\"");
            return;
        }
    }
    // Read while the old parent is still linked, since afterwards the same calls would measure
    // against the new one.
    glm::vec3 position = transform_.position();
    glm::quat rotation = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    Object* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Joining a parent that awaits destruction marks this object at once, so destroyed() is
        // already true for it.
        if (parent_->destroyRequested_) destroyRequested_ = true;
    }
    world_.OnParentChanged(*this, old);

    if (keepWorldPlacement) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 becomes local 0.5. An axis where the parent's
        // scale is zero keeps the old world value instead of dividing by zero.
        auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.SetLocalScale({safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                                  safeDivide(scale.z, parentScale.z)});
    }
    // Comes last, so the world is told of activation only when the links and placement are final.
    PropagateActivation(wasActive);
}

int Object::siblingIndex() const {
    const std::vector<Object*>& list = parent_ ? parent_->children_ : world_.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>& list = parent_ ? parent_->children_ : world_.mutableRoots();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // Out-of-range values land at the nearest end, which SetAsLastSibling relies on.
    size_t at = size_t(std::clamp(index, 0, int(list.size())));
    list.insert(list.begin() + ptrdiff_t(at), this);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(int(1u << 30));
}

void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B", and an empty path returns this object
        // itself.
        if (part.empty()) continue;
        const Object* next = nullptr;
        // The first child with the name wins and there is no backtracking: if it lacks the next
        // part, the search fails even when a later namesake has it.
        for (const Object* c : current->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* o = parent_; o; o = o->parent_)
        path = o->name_ + "/" + path;
    return path;
}

void Object::Attach(std::shared_ptr<Component> component) {
    // The owner must be set before the world is told, because the component reaches its object and
    // world through it.
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_.OnComponentAdded(ref);
}

}  // namespace engine
