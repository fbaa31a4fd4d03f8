#include "plan_text.h"

#include "plan_code.h"

#include <algorithm>
#include <string_view>

namespace plan {

namespace {

// The captions of the window's frames and labels the summary's lines stand for.
constexpr std::string_view skill_heading = "Skill";
constexpr std::string_view lock_heading = "Lock";
constexpr std::string_view box_heading = "Level and experience";
constexpr std::string_view uber_caption = "Uber";
constexpr std::array<std::string_view, 3> attribute_captions = {"Strength", "Dexterity", "Intelligence"};
constexpr std::string_view hit_points_caption = "Hit Points";
constexpr std::string_view mana_caption = "Mana Points";

// Characters, not bytes, so a column lines up after a name outside ASCII.
std::size_t width_of(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void append_padded(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    out.append(width > width_of(text) ? width - width_of(text) : 0, ' ');
}

}  // namespace

std::string plan_text(const shown_texts& shown, const CalculatorState& state)
{
    // Two spaces after the longest caption of the first column.
    std::size_t first_column = std::max(
        {width_of(skill_heading), width_of(uber_caption), width_of(hit_points_caption), width_of(mana_caption)});
    for (std::string_view caption : attribute_captions) first_column = std::max(first_column, width_of(caption));
    for (const auto& row : shown.skills) first_column = std::max(first_column, width_of(row.name));
    first_column += 2;
    std::size_t lock_column = width_of(lock_heading);
    for (const auto& row : shown.skills) lock_column = std::max(lock_column, width_of(row.lock));
    lock_column += 2;

    std::string text = std::string(text_title) + '\n';
    const auto line = [&](std::string_view caption, std::string_view lock, std::string_view value) {
        append_padded(text, caption, first_column);
        append_padded(text, lock, lock_column);
        text += value;
        text += '\n';
    };
    line(skill_heading, lock_heading, box_heading);
    for (const auto& row : shown.skills) line(row.name, row.lock, row.level_box);
    line(uber_caption, "", shown.uber);
    for (std::size_t a = 0; a < attribute_captions.size(); ++a) line(attribute_captions[a], "", shown.attributes[a]);
    line(hit_points_caption, "", shown.hit_points);
    line(mana_caption, "", shown.mana);
    text += '\n';
    text += encode(state);
    text += '\n';
    return text;
}

}  // namespace plan
