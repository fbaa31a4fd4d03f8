// Plans: the whole state as a code and as text for the clipboard and files.
// A plan that comes in is one step of the history; one that is refused
// changes nothing.
#include "calculator.h"

#include "calculator_rules.h"
#include "plan_code.h"
#include "plan_file_text.h"
#include "plan_text.h"

std::string Calculator::plan_code() const { return plan::encode(state()); }

std::string Calculator::plan_text() const
{
    plan::shown_texts shown;
    for (int i = 0; i < skill_count; ++i)
        shown.skills[static_cast<std::size_t>(i)] = {std::string(skill_names[i]), lock_caption(i), level_box(i)};
    shown.uber = uber_box();
    for (int a = 0; a < 3; ++a) shown.attributes[static_cast<std::size_t>(a)] = attribute_box(a);
    shown.hit_points = hit_points();
    shown.mana = mana();
    return plan::plan_text(shown, state());
}

void Calculator::apply_plan(const CalculatorState& plan)
{
    end_gesture();
    const CalculatorState before = state();
    put_back(plan);
    history_.begin(before, Gesture::PlanApplied);
    history_.end(state());
    front_->history_changed();
}

plan::refusal Calculator::apply_plan_text(std::string_view text)
{
    const plan::decoded read = plan::decode(text);
    if (read.state) apply_plan(*read.state);
    return read.reason;
}

plan::refusal Calculator::apply_plan_file(std::string_view bytes)
{
    const plan::decoded read = plan::read_file_text(bytes);
    if (read.state) apply_plan(*read.state);
    return read.reason;
}
