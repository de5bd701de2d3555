/*
 * A click goes through three lookups, position to link index, index to id and id to address, and
 * ends at the first that yields nothing.
 */
#include "game/UI/TextWithLinkView.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Platform/Platform.h"
#include "game/Data/Configs/Constants.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::TextWithLinkView)

namespace Quorvel::UI {

void TextWithLinkView::BindFields(Engine::FieldBinder& f) {
    View::BindFields(f);
    f.Field("_constants", _constants);
    f.Field("_text", _text);
}

void TextWithLinkView::OnPointerClick(const Engine::PointerEventData& eventData) {
    Engine::Text* text = _text.Get();
    if (!text) return;
    const int link = text->FindIntersectingLink(eventData.position, eventData.pressEventCamera);
    // A negative index means no link was hit, so it must not reach LinkId.
    if (link < 0) return;
    // Tested only after a hit, so clicks beside the links log no error.
    if (!_constants) {
        Engine::Log::Error("TextWithLinkView: _constants is not set; link '{}' not opened", text->LinkId(link));
        return;
    }
    const auto address = _constants->Get(text->LinkId(link));
    if (!address || address->empty()) return;
    Engine::Platform::OpenURL(*address);
}

}  // namespace Quorvel::UI
