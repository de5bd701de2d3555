#pragma once
// A text with links: a click on a link looks the link's id up in the link table and
// opens the address found there in the system browser. A click outside every link, an
// id the table lacks and an empty address do nothing. Addresses go through the
// platform's opener, which takes plain http and https links only (Platform.h).
//
// The link under the click is found on the laid-out text as the press camera sees it
// (Text::FindIntersectingLink), so the text's own font metrics decide.
#include "engine/Core/Ref.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/Text.h"
#include "game/Abstract/View.h"

namespace Quorvel::Data::Configs {
class Constants;
}

namespace Quorvel::UI {

class TextWithLinkView : public Quorvel::Abstract::View, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

    void BindFields(Engine::FieldBinder& f) override;

private:
    Data::Configs::Constants* _constants = nullptr;
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Quorvel::UI
