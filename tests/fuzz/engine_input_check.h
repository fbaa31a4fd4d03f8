#pragma once

// What must hold while any sequence of actions is played on the engine. The
// bytes are read as actions (engine_actions.h), played on two calculators at
// once, one writing numbers with "." and one with ","; after every action
// both are checked here: their state, their controls and what is shown. What
// is said, the plan's text and the comma calculator's texts are read once the
// sequence is over: they are written from that same state. The fuzzer stops
// on the first sequence that breaks a check, and the replay test plays every
// sequence it was ever given to keep.

#include "calculator.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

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
    for (std::size_t k = text.find('.'); k != std::string::npos; k = text.find('.', k + 1))
        if (k > 0 && k + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[k - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[k + 1])))
            text[k] = ',';
    return text;
}

// What the calculator shows: read after every action.
inline constexpr const char* shown_names[] = {
    "level_box 0",     "level_box 1",     "level_box 2",     "level_box 3",    "lock_caption 0", "lock_caption 1",
    "lock_caption 2",  "lock_caption 3",  "slider_value 0",  "slider_value 1", "slider_value 2", "slider_value 3",
    "attribute_box 0", "attribute_box 1", "attribute_box 2", "uber_box",       "hit_points",     "mana"};
using Shown = std::array<std::string, std::size(shown_names)>;

inline Shown shown_texts(const Calculator& c)
{
    Shown texts;
    for (std::size_t i = 0; i < Calculator::skill_count; ++i) {
        texts[i] = c.level_box(static_cast<int>(i));
        texts[4 + i] = c.lock_caption(static_cast<int>(i));
        texts[8 + i] = c.slider_value_in_words(static_cast<int>(i));
    }
    for (std::size_t a = 0; a < 3; ++a) texts[12 + a] = c.attribute_box(static_cast<int>(a));
    texts[15] = c.uber_box();
    texts[16] = c.hit_points();
    texts[17] = c.mana();
    return texts;
}

// What is made of those texts, for a listener and for a plan.
inline constexpr const char* said_names[] = {
    "lock_in_words 0", "lock_in_words 1", "lock_in_words 2",  "lock_in_words 3", "lock_said 0", "lock_said 1",
    "lock_said 2",     "lock_said 3",     "results_in_words", "advance_said",    "reset_said",  "plan_text"};
using Said = std::array<std::string, std::size(said_names)>;

inline Said said_texts(const Calculator& c)
{
    Said texts;
    for (std::size_t i = 0; i < Calculator::skill_count; ++i) {
        texts[i] = c.lock_in_words(static_cast<int>(i));
        texts[4 + i] = c.lock_said(static_cast<int>(i));
    }
    texts[8] = c.results_in_words();
    texts[9] = c.advance_said();
    texts[10] = c.reset_said();
    texts[11] = c.plan_text();
    return texts;
}

// "NaN", "Inf" or "-Inf" written for a number, in any case.
inline bool reads_as_not_a_number(std::string_view text)
{
    for (std::size_t k = 0; k + 3 <= text.size(); ++k) {
        const char a = static_cast<char>(text[k] | 0x20), b = static_cast<char>(text[k + 1] | 0x20),
                   c = static_cast<char>(text[k + 2] | 0x20);
        if ((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f')) return true;
    }
    return false;
}

// Every text written, and no number that is none.
template <std::size_t n>
std::string fault_in_texts(const std::array<std::string, n>& texts, const char* const (&names)[n])
{
    for (std::size_t k = 0; k < n; ++k) {
        if (texts[k].empty()) return std::string("an empty text: ") + names[k];
        if (reads_as_not_a_number(texts[k]))
            return std::string("a number that is none in ") + names[k] + ": " + texts[k];
    }
    return {};
}

// The comma calculator's texts are the point one's but for the separator.
template <std::size_t n>
std::string fault_between_texts(const std::array<std::string, n>& point, const std::array<std::string, n>& comma,
                                const char* const (&names)[n])
{
    for (std::size_t k = 0; k < n; ++k)
        if (with_comma(point[k]) != comma[k])
            return std::string("the comma calculator writes ") + names[k] + " otherwise: " + comma[k];
    return {};
}

// One calculator on its own: its controls, its front end's controls and its
// state agree, the locks are numbered 1..k, the gains are real.
inline std::string fault_in(const Calculator& c, const ShowingFront& front)
{
    if (!front.fault.empty()) return front.fault;
    const CalculatorState state = c.state();
    std::array<bool, Calculator::skill_count + 1> numbers_taken{};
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
    return {};
}

// All of the above for one calculator, every text read.
inline std::string every_fault_in(const Calculator& c, const ShowingFront& front)
{
    std::string fault = fault_in(c, front);
    if (fault.empty()) fault = fault_in_texts(shown_texts(c), shown_names);
    if (fault.empty()) fault = fault_in_texts(said_texts(c), said_names);
    return fault;
}

}  // namespace engine_inputs
