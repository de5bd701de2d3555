#pragma once
// WorldText: rich text in the world (labels on field objects), drawn by the renderer
// among the sprites by sorting layer and order (SortedRenderer.h). Sizes are world
// units: fontSize is the em size; `size` is the box the text is laid out and
// aligned in, centred on the object (0 wide: one line, no wrapping, aligned around
// the object's position). Glyphs are rasterised at the pixel size they are drawn at.
// Same tags and colour rules as the UI Text.
//
// JSON fields: "text", "fontSize", "color", "size", "alignment", "wordWrap",
// "richText", "sortingLayer", "sortingOrder".
#include <optional>
#include <string>

#include "engine/Render/SortedRenderer.h"
#include "engine/Text/RichTextParser.h"
#include "engine/Text/TextLayout.h"

namespace Engine {

class WorldText : public SortedRenderer {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 s) { _size = s; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }

    const ParsedRichText& Parsed() const;
    // The layout in the object's local units.
    TextLayout Layout() const;

    void Draw(RenderContext& context) override;
    void BindFields(FieldBinder& f) override;

private:
    TextLayoutSettings Settings(float scale) const;

    std::string _text;
    float _fontSize = 0.5f;
    Color _color = Color::White();
    Vector2 _size;
    TextAlignment _alignment = TextAlignment::Center;
    bool _wordWrap = true;
    bool _richText = true;
    mutable std::optional<ParsedRichText> _parsed;
};

}  // namespace Engine
