#pragma once
// ColorGoalView: the counter of one kind's length goal, tinted with the kind's colour.
// While the bound model's goal is raised by collectables it shows the counter through
// _modifiedFormat (the goal in green by default), otherwise through the plain format.
#include <string>

#include "engine/Core/Math.h"
#include "game/UI/Gameplay/GoalView.h"

namespace Engine {
class Image;
}

namespace Quorvel::UI::Gameplay {

class ColorGoalView : public GoalView {
public:
    ColorGoalView();

    Engine::Image* ColorImage() const { return _colorImage.Get(); }
    void SetColor(Engine::Color color);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void SetValue(int value) override;

private:
    Engine::Ref<Engine::Image> _colorImage;
    std::string _modifiedFormat = "{0}/<color=#5ff53d>{1}";
};

}  // namespace Quorvel::UI::Gameplay
