#pragma once
// A level with a button tutorial holds the field until the tutorial's button is
// tapped. Tests that draw every shipped level tap it the way a player would; with no
// hints held the tap is refused as "NotEnough" and the field stays as it was.
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "game/Tutorial/TutorialProvider.h"
#include "game/Tutorial/UITutorial.h"
#include "game/UI/Gameplay/BoosterButtonView.h"

namespace Quorvel::Testing {

inline void TapTheButtonTutorialsTarget(Engine::Scene& scene, const Tutorial::TutorialProvider& tutorials) {
    if (!dynamic_cast<Tutorial::UITutorial*>(tutorials.Tutorial())) return;
    for (auto* view : scene.FindObjectsOfType<UI::Gameplay::BoosterButtonView>(true))
        if (auto* button = view->GetComponent<Engine::Button>()) button->Click();
}

}  // namespace Quorvel::Testing
