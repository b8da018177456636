#include "ui/UiGridLayout.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

void UiGridLayout::Arrange() const {
    const auto& children = object().children();
    int cols = columns > 0 ? columns : 1;
    int rows = (int(children.size()) + cols - 1) / cols;
    glm::vec2 step = cellSize + spacing;
    // Centred on the object: the grid's first cell is up and to the left of the middle.
    glm::vec2 origin(-(float(cols) - 1.0f) * 0.5f * step.x, (float(rows) - 1.0f) * 0.5f * step.y);
    for (size_t i = 0; i < children.size(); ++i) {
        auto* rect = children[i]->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        int col = int(i) % cols;
        int row = int(i) / cols;
        rect->Place({0.5f, 0.5f}, origin + glm::vec2(float(col) * step.x, -float(row) * step.y), cellSize);
    }
}
