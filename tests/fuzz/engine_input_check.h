#pragma once

// What must hold while any sequence of actions is played on the engine. The
// bytes are read as actions (engine_actions.h), played on two calculators at
// once, one writing numbers with "." and one with ","; after every action
// both are checked here. The fuzzer stops on the first sequence that breaks
// a check, and the replay test plays every sequence it was ever given to keep.

#include "calculator.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace engine_inputs {

// A front end that shows what the engine tells it, as the window's controls
// would, and can make the next recalculation fail.
class ShowingFront : public Calculator::Front {
public:
    void slider_set(int i, int position) override
    {
        if (i < 0 || i >= Calculator::skill_count || position < 0 || position > Calculator::position_maximum)
            fault = "slider_set outside the sliders or their range";
        else
            shown_position[static_cast<std::size_t>(i)] = position;
    }
    void lock_set(int i, bool checked) override
    {
        if (i < 0 || i >= Calculator::skill_count)
            fault = "lock_set outside the lock boxes";
        else
            shown_checked[static_cast<std::size_t>(i)] = checked;
    }
    bool recalculation_starting(int) override
    {
        // Every recalculation of an action is at most a few per slider: a
        // runaway one is a fault of its own, not a hang.
        if (++recalculations > 10000) fault = "more than 10000 recalculations in one action";
        if (!fail_next || recalculations > 10000) return true;
        fail_next = false;
        return false;
    }
    void recalculation_failed() override { ++failures; }

    std::array<int, Calculator::skill_count> shown_position{};
    std::array<bool, Calculator::skill_count> shown_checked{};
    bool fail_next = false;
    int recalculations = 0;  // in the current action
    int failures = 0;
    std::string fault;
};

// The text as the point calculator writes it, for the comma one: only a
// point between two digits is a decimal separator.
inline std::string with_comma(std::string text)
{
    for (std::size_t k = 1; k + 1 < text.size(); ++k)
        if (text[k] == '.' && std::isdigit(static_cast<unsigned char>(text[k - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[k + 1])))
            text[k] = ',';
    return text;
}

// Every text the calculator shows or says, each with a name for a message.
using Texts = std::vector<std::pair<std::string, std::string>>;

inline Texts every_text(const Calculator& c)
{
    Texts texts;
    for (int i = 0; i < Calculator::skill_count; ++i) {
        const std::string n = std::to_string(i);
        texts.emplace_back("level_box " + n, c.level_box(i));
        texts.emplace_back("lock_caption " + n, c.lock_caption(i));
        texts.emplace_back("slider_value_in_words " + n, c.slider_value_in_words(i));
        texts.emplace_back("lock_in_words " + n, c.lock_in_words(i));
        texts.emplace_back("lock_said " + n, c.lock_said(i));
    }
    for (int a = 0; a < 3; ++a) texts.emplace_back("attribute_box " + std::to_string(a), c.attribute_box(a));
    texts.emplace_back("uber_box", c.uber_box());
    texts.emplace_back("hit_points", c.hit_points());
    texts.emplace_back("mana", c.mana());
    texts.emplace_back("results_in_words", c.results_in_words());
    texts.emplace_back("advance_said", c.advance_said());
    texts.emplace_back("reset_said", c.reset_said());
    texts.emplace_back("plan_text", c.plan_text());
    return texts;
}

inline bool reads_as_not_a_number(std::string text)
{
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// One calculator on its own: its controls, its front end's controls and its
// state agree, the locks are numbered 1..k, the gains are real, every text
// is written.
inline std::string fault_in(const Calculator& c, const ShowingFront& front, const Texts& texts)
{
    if (!front.fault.empty()) return front.fault;
    const CalculatorState state = c.state();
    std::vector<bool> numbers_taken(Calculator::skill_count + 1, false);
    int locked = 0;
    for (int i = 0; i < Calculator::skill_count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int position = c.slider_position(i);
        const std::string n = " " + std::to_string(i);
        if (position < 0 || position > Calculator::position_maximum) return "slider out of range:" + n;
        if (state.positions[k] != position) return "the slider is not at the accepted position:" + n;
        if (front.shown_position[k] != position) return "the front end shows another position:" + n;
        const int order = state.lock_order[k];
        if (c.lock_checked(i) != (order > 0)) return "a lock box disagrees with the lock order:" + n;
        if (front.shown_checked[k] != c.lock_checked(i)) return "the front end shows another lock:" + n;
        if (order < 0 || order > Calculator::skill_count) return "lock number out of range:" + n;
        if (order > 0) {
            if (numbers_taken[static_cast<std::size_t>(order)]) return "a lock number taken twice:" + n;
            numbers_taken[static_cast<std::size_t>(order)] = true;
            ++locked;
        }
        if (c.lock_caption(i) != (order > 0 ? std::to_string(order) : "U")) return "wrong lock caption:" + n;
    }
    for (int n = 1; n <= locked; ++n)
        if (!numbers_taken[static_cast<std::size_t>(n)]) return "the lock numbers leave a gap";
    for (double gain : {state.str_gain, state.dex_gain, state.int_gain})
        if (!std::isfinite(gain) || gain < 0) return "a gain that is not a finite number >= 0";
    for (const auto& [name, text] : texts) {
        if (text.empty()) return "an empty text: " + name;
        if (reads_as_not_a_number(text)) return "a number that is none in " + name + ": " + text;
    }
    return {};
}

// The two calculators after the same actions: the same state to the bit,
// and the same texts but for the decimal separator.
inline std::string fault_between(const Calculator& point, const Calculator& comma, const Texts& point_texts,
                                 const Texts& comma_texts)
{
    if (!same_results(point.state(), comma.state())) return "the comma calculator holds another state";
    for (std::size_t k = 0; k < point_texts.size(); ++k)
        if (with_comma(point_texts[k].second) != comma_texts[k].second)
            return "the comma calculator writes " + point_texts[k].first + " otherwise: " + comma_texts[k].second;
    return {};
}

}  // namespace engine_inputs
