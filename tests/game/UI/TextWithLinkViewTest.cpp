#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Platform/Platform.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "game/UI/TextWithLinkView.h"

namespace {

// A policy-like text on an overlay canvas of a 1080×1920 screen, laid out with the real
// font; touches go through the event system as a player's would.
struct LinkScene {
    Engine::Testing::EngineFixture fx;
    Engine::ScriptedTouchSource touches;
    std::vector<std::string> opened;
    Engine::Text* text = nullptr;
    Engine::Canvas* canvas = nullptr;

    LinkScene() {
        Engine::Renderer::Current().SetBackend(std::make_unique<Engine::NullRenderBackend>(Engine::Vector2Int{1080, 1920}));
        Engine::Platform::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        fx.Assets().LoadFromString("test/Links", R"({"type": "Constants", "StringConstants": [
            {"Key": "privacy", "Value": "https://example.com/privacy"},
            {"Key": "terms", "Value": "https://example.com/terms"},
            {"Key": "twice", "Value": "https://example.com/first"},
            {"Key": "twice", "Value": "https://example.com/second"},
            {"Key": "empty", "Value": ""}]})");
        auto* t = dynamic_cast<Engine::Template*>(fx.Assets().LoadFromString("test/LinkText", R"({
            "type": "Template", "root": { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
              "children": [ { "name": "Text", "components": [
                { "type": "RectTransform", "sizeDelta": [900, 600] },
                { "type": "Text", "fontSize": 48,
                  "text": "Read our <link=\"privacy\">privacy policy</link> and the <link=\"terms\">terms of use</link>.\n<link=\"twice\">Twice</link> <link=\"nowhere\">Nowhere</link> <link=\"empty\">Empty</link>" },
                { "type": "TextWithLinkView", "_constants": "test/Links", "_text": "#Text" } ] } ] } })"));
        auto& root = *Engine::Instantiate(*t);
        canvas = root.GetComponent<Engine::Canvas>();
        text = root.Find("Text")->GetComponent<Engine::Text>();
        fx.Step();
    }
    ~LinkScene() { Engine::Platform::SetUrlOpenerForTests(nullptr); }

    // The screen point at the middle of a link's first laid-out character.
    Engine::Vector2 LinkPoint(const std::string& id) const {
        const auto& layout = text->Layout();
        for (const auto& g : layout.Glyphs()) {
            if (g.link < 0 || layout.Links().at(static_cast<std::size_t>(g.link)) != id) continue;
            Engine::Vector2 c{g.cell.x + g.cell.width / 2, g.cell.y + g.cell.height / 2};
            return canvas->WorldToScreen(text->GetTransform().TransformPoint({c.x, c.y, 0}));
        }
        ADD_FAILURE() << "no link " << id;
        return {};
    }
    void Tap(Engine::Vector2 p) {
        touches.Down(1, p);
        fx.Step();
        touches.Up(1);
        fx.Step();
    }
};

}  // namespace

TEST(TextWithLinkView, AClickOnEachLinkOpensItsAddress) {
    LinkScene s;
    struct Case {
        std::string link;
        std::vector<std::string> opened;
    } cases[] = {
        {"privacy", {"https://example.com/privacy"}},
        {"terms", {"https://example.com/terms"}},
        {"twice", {"https://example.com/first"}},  // the first entry wins
        {"nowhere", {}},                           // not in the table
        {"empty", {}},                             // an empty address
    };
    for (const auto& c : cases) {
        s.opened.clear();
        s.Tap(s.LinkPoint(c.link));
        EXPECT_EQ(s.opened, c.opened) << c.link;
    }
}

TEST(TextWithLinkView, AClickOutsideEveryLinkOpensNothing) {
    LinkScene s;
    // The word before the first link, on the same line.
    const auto& layout = s.text->Layout();
    const auto& first = layout.Glyphs().front();
    ASSERT_EQ(first.link, -1);
    Engine::Vector2 c{first.cell.x + first.cell.width / 2, first.cell.y + first.cell.height / 2};
    s.Tap(s.canvas->WorldToScreen(s.text->GetTransform().TransformPoint({c.x, c.y, 0})));
    // Below the text, inside its rect.
    s.Tap(s.canvas->WorldToScreen(s.text->GetTransform().TransformPoint({0, -280, 0})));
    EXPECT_TRUE(s.opened.empty());
    // And the link next to them still opens: the taps did reach the text.
    s.Tap(s.LinkPoint("privacy"));
    EXPECT_EQ(s.opened, std::vector<std::string>{"https://example.com/privacy"});
}
