#pragma once
// Text: a rich-text label on a canvas (tags in RichTextParser.h, layout rules in
// TextLayout.h), drawn with the default font stack (DejaVu Sans with the colour emoji
// font as fallback, FontStack.h). Layout happens in the element's own units at its
// drawn pixel size, so glyphs are rasterised at the size they show.
//
// A <color> tag replaces the text colour's red, green and blue and multiplies its
// alpha; colour emoji keep their own colours and take only the alpha.
//
// Links: FindIntersectingLink(screenPoint, camera) gives the index of the link under
// a screen point (pixels, lower-left) or -1; LinkId(index) its id. The canvas
// knows its own screen mapping, so the camera only has to be the press camera of the
// event (or null) for symmetry with the pointer events.
//
// JSON fields: "text", "fontSize", "color", "alignment" (TextAlignment as a number:
// 0 top-left … 4 centre … 8 bottom-right), "wordWrap", "richText", "lineSpacing",
// "raycastTarget".
#include <optional>
#include <string>

#include "engine/Text/RichTextParser.h"
#include "engine/Text/TextLayout.h"
#include "engine/UI/Graphic.h"

namespace Engine {

class Camera;
class FontStack;

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool v) { _wordWrap = v; }
    bool RichText() const { return _richText; }
    void SetRichText(bool v) {
        if (v == _richText) return;
        _richText = v;
        _parsed.reset();
    }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float v) { _lineSpacing = v; }

    // The parsed text (tags removed).
    const ParsedRichText& Parsed() const;
    // Layout in the element's own units (at its current pixel size on screen).
    const TextLayout& Layout() const;
    // The inked box of the glyphs as they are drawn (laid out at the current pixel
    // size), in the element's own units.
    Engine::Rect DrawnBounds() const;
    // The link under a screen point, or -1.
    int FindIntersectingLink(Vector2 screenPoint, Camera* camera = nullptr) const;
    const std::string& LinkId(int index) const;

    void Draw(UIDrawContext& context, float alpha) override;
    void BindFields(FieldBinder& f) override;

private:
    float CurrentPixelsPerUnit() const;
    const TextLayout& LayoutAt(float ppu) const;

    std::string _text;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::TopLeft;
    bool _wordWrap = true;
    bool _richText = true;
    float _lineSpacing = 1;

    mutable std::optional<ParsedRichText> _parsed;
    struct LayoutKey {
        std::string text;
        float fontSize, ppu, lineSpacing;
        Engine::Rect rect;
        TextAlignment alignment;
        bool wrap, rich;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable std::optional<LayoutKey> _layoutKey;
    mutable TextLayout _layout;   // in pixel units (local × ppu)
    mutable TextLayout _localLayout;
    mutable float _layoutPpu = 1;
};

}  // namespace Engine
