// Every text of every screen against what is drawn behind it, measured as the accessibility
// guidelines measure it: 4.5 to 1 at least, 3 to 1 for large text. Behind a text is every image drawn
// before it under its middle, each laid over the last; where they let the 3D scene show through, the
// scene is taken at its worst, black or white, whichever is closer to the text. The designed colours
// count, not a fade or a pressed tint of the moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/Board.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

// Canvas units: the canvas is three times a phone's width in points, so 24 pt and 18.7 pt bold.
constexpr float kLargeSize = 72.0f;
constexpr float kLargeBoldSize = 56.0f;

struct Measured {
    std::string path;
    std::string text;
    float size = 0;
    bool bold = false;
    float ratio = 0;
    float needed = 0;
};

// A screen's widgets in drawing order (parents before children, siblings in order), as they stand
// when the screen is up: hidden screens are looked at as if shown, hidden parts inside them are not.
struct Drawn {
    const engine::Image* image = nullptr;
    const engine::Text* text = nullptr;
};

void Walk(const engine::Object& object, int depth, std::vector<Drawn>& out) {
    // The canvas and the screens under it are shown and hidden as wholes; below them, what is off is
    // off. A negative depth looks at everything, as for the board, whose parts come and go in play.
    if (depth > 1 && !object.activeSelf()) return;
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->enabled())
        out.push_back({image, nullptr});
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->enabled() && !text->text().empty())
        out.push_back({nullptr, text});
    for (const engine::Object* child : object.children())
        Walk(*child, depth < 0 ? depth : depth + 1, out);
}

// What is drawn behind the text's middle, laid over `scene`.
engine::Color Behind(const std::vector<Drawn>& order, size_t textIndex, const engine::Color& scene) {
    const glm::vec2 middle = order[textIndex].text->rectTransform()->canvasRect().center();
    engine::Color behind = scene;
    for (size_t i = 0; i < textIndex; ++i) {
        const engine::Image* image = order[i].image;
        if (!image || !image->rectTransform()->canvasRect().Contains(middle)) continue;
        behind = image->color().Over(behind);
    }
    return behind;
}

float Ratio(const std::vector<Drawn>& order, size_t textIndex, const engine::Color& scene) {
    const engine::Color behind = Behind(order, textIndex, scene);
    return engine::Color::ContrastRatio(order[textIndex].text->color().Over(behind), behind);
}

void Collect(const engine::Object& canvas, std::vector<Measured>& out, int depth = 0) {
    std::vector<Drawn> order;
    Walk(canvas, depth, order);
    for (size_t i = 0; i < order.size(); ++i) {
        const engine::Text* text = order[i].text;
        if (!text) continue;
        Measured m;
        m.path = text->object().Path();
        m.text = text->text().substr(0, 24);
        m.size = text->fontSize();
        m.bold = text->bold();
        m.ratio = std::min(Ratio(order, i, engine::Color::Black()), Ratio(order, i, engine::Color::White()));
        const bool large = m.size >= kLargeSize || (m.bold && m.size >= kLargeBoldSize);
        m.needed = large ? 3.0f : 4.5f;
        out.push_back(m);
    }
}

class ScreenContrast : public ScreensFixture {
  protected:
    static void ExpectReadable(const std::vector<Measured>& all) {
        std::string table;
        for (const Measured& m : all) {
            char line[256];
            std::snprintf(line, sizeof line, "%5.2f (needs %.1f) %3.0f%s %-24s %s\n", m.ratio, m.needed,
                          m.size, m.bold ? "b" : " ", m.text.c_str(), m.path.c_str());
            table += line;
            EXPECT_GE(m.ratio, m.needed) << line;
        }
        std::cout << table;
    }
};

}  // namespace

TEST_F(ScreenContrast, EveryTextStandsOutFromWhatIsBehindIt) {
    // The loading screen fades away as the menu comes; it is read while it is up.
    std::vector<Measured> loading;
    auto& resources = world->Get<engine::Resources>();
    for (int i = 0; i < 1200 && !MenuOpen(); ++i) {
        const engine::Object* screen = world->FindObject("Canvas/Loading");
        const auto* animator = screen ? screen->GetComponent<engine::Animator>() : nullptr;
        if (animator && animator->currentState() == "Idle") {
            loading.clear();
            Collect(*screen, loading, 1);
        }
        resources.WaitForReads();
        Frames(1);
    }
    ASSERT_TRUE(MenuOpen());
    ASSERT_FALSE(loading.empty());
    std::vector<Measured> all = loading;
    for (const engine::Object* root : world->roots())
        if (root->name() == "Canvas")
            for (const engine::Object* screen : root->children())
                if (screen->name() != "Loading") Collect(*screen, all, 1);
    ASSERT_GT(all.size(), 50u) << "the screens' texts were not found";
    ExpectReadable(all);
}

TEST_F(ScreenContrast, TheCardsAndTheThermometerReadInEveryColourOfATemperature) {
    BootToMenu();
    ::Board& board = *game->board;
    for (const engine::Color& shade : board.color) {
        for (const engine::Ref<engine::Text>* reading :
             {&board.celcius, &board.celciusFake, &board.celciusThermo}) {
            ASSERT_TRUE(*reading);
            (*reading)->SetText("37.2");
            (*reading)->SetColor(shade);
        }
        std::vector<Measured> all;
        Collect(board.object(), all, -1);
        ASSERT_GT(all.size(), 5u);
        ExpectReadable(all);
    }
}
