#include "plan_refusal.h"

#include <array>

namespace plan {

namespace {

struct refusal_text {
    refusal reason;
    std::string_view name;
    std::string_view message;
};

constexpr std::array<refusal_text, 15> refusal_texts = {{
    {refusal::none, "none", "The plan was read."},
    {refusal::no_code, "no_code", "No VK Calculator plan code was found."},
    {refusal::damaged, "damaged",
     "The plan code is damaged or cut short: its checksum does not match, so copy it again in full."},
    {refusal::newer_version, "newer_version",
     "The plan code comes from a newer version of VK Calculator; a newer version is needed to open it."},
    {refusal::position_out_of_range, "position_out_of_range",
     "The plan code holds a skill level outside 0 to 150, which the calculator never reaches."},
    {refusal::lock_order_broken, "lock_order_broken",
     "The plan code's lock order has gaps or repeats, which the calculator never shows."},
    {refusal::gain_not_finite, "gain_not_finite", "The plan code holds an attribute gain that is not a finite number."},
    {refusal::gain_negative, "gain_negative",
     "The plan code holds a negative attribute gain, which the calculator never reaches."},
    {refusal::gains_off_uber_level, "gains_off_uber_level",
     "The plan code's attribute gains do not add up to its Uber level, which the calculator never shows."},
    {refusal::gain_off_shares, "gain_off_shares",
     "The plan code holds an attribute gain that no order of raising the skills gives."},
    {refusal::file_missing, "file_missing", "There is no such file."},
    {refusal::file_unreadable, "file_unreadable", "The file cannot be read."},
    {refusal::file_too_large, "file_too_large",
     "The file is larger than 64 KiB, far larger than a plan, so it was not read."},
    {refusal::file_binary, "file_binary", "The file holds binary data, not a plan."},
    {refusal::file_not_utf8, "file_not_utf8", "The file is not UTF-8 text, so it is not a plan."},
}};

const refusal_text& text_of(refusal reason)
{
    for (const refusal_text& text : refusal_texts)
        if (text.reason == reason) return text;
    return refusal_texts.front();
}

}  // namespace

std::string_view message(refusal reason) { return text_of(reason).message; }

std::string_view name(refusal reason) { return text_of(reason).name; }

}  // namespace plan
