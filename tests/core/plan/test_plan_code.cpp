/*
 * Checks that a calculator state survives being written as a text code and read back, and that
 * unusable text is refused with the right reason. States come from state_simulator, pass through
 * plan::encode and plan::decode, and are compared bit for bit by same_bits. Two tables drive the
 * rest: one dresses a good code up as pasted text that must still read, the other spoils a code
 * and names the refusal expected. Spoiled codes are either edited in place, which leaves the old
 * checksum behind, or passed through rewritten, which signs them again so that the checks beyond
 * the checksum are reached.
 */
#include "plan_code.h"

#include "plan_test_support.h"
#include "state_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <set>

namespace {

using plan::refusal;
using namespace plan_test;

// The accepted range runs from '!' to '~', so a space or line break inside a code fails too. Bytes
// from 0x80 up fail whether char is signed or not: they are either negative, below 0x21, or above
// 0x7E.
testing::AssertionResult is_printable_line(const std::string& code)
{
    for (char c : code)
        if (c < 0x21 || c > 0x7E) return testing::AssertionFailure() << "character " << int(c) << " in " << code;
    return testing::AssertionSuccess();
}

// ---- Round trips ---------------------------------------------------------------

TEST(plan_code, every_state_of_random_use_comes_back_bit_for_bit)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The seed fixes the whole sequence, since the simulator takes remainders of the raw
        // mt19937 output instead of using a library distribution; the seed and step in a failure
        // message are enough to replay it.
        std::mt19937 random(seed);
        state_simulator play;
        for (int step = 0; step < 250; ++step) {
            play.random_step(random);
            const std::string code = plan::encode(play.state());
            ASSERT_EQ(code.size(), plan::code_length) << code;
            ASSERT_TRUE(is_printable_line(code));
            const plan::decoded read = plan::decode(code);
            // This has to be an ASSERT, because the next check dereferences read.state.
            ASSERT_TRUE(read.state) << "seed " << seed << " step " << step << ": " << plan::name(read.reason) << " for "
                                    << code;
            ASSERT_TRUE(same_bits(play.state(), *read.state)) << "seed " << seed << " step " << step;
            EXPECT_EQ(read.reason, refusal::none);
        }
    }
}

TEST(plan_code, stays_short_at_the_top_with_every_skill_locked)
{
    state_simulator play;
    for (int skill = 0; skill < 4; ++skill) play.toggle_lock(skill);
    // More presses than needed do no harm: advance() skips a skill once it is past the rule's
    // limit, and raise() caps the position at 15000.
    for (int step = 0; step < 1600; ++step) play.advance(1);
    ASSERT_EQ(play.state().positions, (std::array<std::int16_t, 4>{15000, 15000, 15000, 15000}));
    const std::string code = plan::encode(play.state());
    EXPECT_LE(code.size(), 200u);
    // The 37 characters are 8 for the name and version, 4 times 6 for the positions with their
    // dashes, and 5 for the lock digits with theirs. The locks read 1234 because the skills were
    // locked in index order.
    EXPECT_EQ(code.substr(0, 37), "VKPLAN1-15000-15000-15000-15000-1234-");
    const plan::decoded read = plan::decode(code);
    ASSERT_TRUE(read.state) << plan::name(read.reason);
    EXPECT_TRUE(same_bits(play.state(), *read.state));
}

// Sixty thousand steps of a hundredth each: the rounding they gather stays
// far inside what the check of the gains against the Uber level allows.
TEST(plan_code, the_longest_climb_still_reads)
{
    state_simulator play;
    // The skills take turns at each position, so every gain is a sum of many tiny rises, and each
    // addition can round. Raising a skill straight to 15000 would add its rise only once and
    // gather far less error.
    for (int position = 1; position <= 15000; ++position)
        for (int skill : {2, 0, 3, 1}) play.raise(skill, position);
    const plan::decoded read = plan::decode(plan::encode(play.state()));
    ASSERT_TRUE(read.state) << plan::name(read.reason);
    EXPECT_TRUE(same_bits(play.state(), *read.state));
}

TEST(plan_code, the_reset_state_comes_back)
{
    // No action has been played, so this covers a default-constructed state, which the random runs
    // compare only after a step has been taken.
    const CalculatorState reset;
    const plan::decoded read = plan::decode(plan::encode(reset));
    ASSERT_TRUE(read.state) << plan::name(read.reason);
    EXPECT_TRUE(same_bits(reset, *read.state));
}

// ---- Found in pasted text --------------------------------------------------------

struct pasting_case {
    // It also becomes the test's name suffix, so it must be unique in its table and hold only
    // letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    std::function<std::string(const std::string&)> paste;
};

// GoogleTest uses this to print the parameter; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const pasting_case& c) { return out << c.name; }

// Breaks the code into lines of n characters, each begun with prefix.
std::string wrapped(const std::string& code, std::size_t n, const std::string& prefix, const std::string& end = "\n")
{
    std::string text;
    // substr stops at the end of the text, so the last line may be shorter: 96 characters at n =
    // 40 give lines of 40, 40 and 16. The last line gets its end as well.
    for (std::size_t at = 0; at < code.size(); at += n) text += prefix + code.substr(at, n) + end;
    return text;
}

std::string spaced(const std::string& code, std::size_t every, const std::string& space)
{
    std::string text;
    // The test for at > 0 keeps the text from starting with a space. With every = 2, ABCDE becomes
    // AB CD E; with every = 1, a space goes between each pair of neighbours.
    for (std::size_t at = 0; at < code.size(); ++at)
        text += (at > 0 && at % every == 0 ? space : "") + code.substr(at, 1);
    return text;
}

// The fixture holds nothing; it ties the parameter type to the TEST_P below and to the table that
// fills it.
class plan_code_pasted : public testing::TestWithParam<pasting_case> {};

TEST_P(plan_code_pasted, is_found_and_read_whole)
{
    const CalculatorState state = played_state();
    const std::string text = GetParam().paste(plan::encode(state));
    const plan::decoded read = plan::decode(text);
    ASSERT_TRUE(read.state) << plan::name(read.reason) << " in:\n" << text;
    EXPECT_TRUE(same_bits(state, *read.state));
}

std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char could hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Each row puts something different in the decoder's way: text touching the code on both sides,
// breaks and quote marks within it, multi-byte UTF-8 spaces, or false starts before it. In the
// last row the damaged copy stops after 50 characters, inside the first gain, which fills 37 to
// 52; the decoder must give up on it and still find the whole code that follows.
INSTANTIATE_TEST_SUITE_P(
    rows, plan_code_pasted,
    testing::Values(
        pasting_case{"alone", [](const std::string& code) { return code; }},
        pasting_case{"inside_a_sentence",
                     [](const std::string& code) { return "Try my build: " + code + " and tell me what you think!"; }},
        pasting_case{"glued_to_words", [](const std::string& code) { return "build:" + code + "thanks"; }},
        pasting_case{"wrapped_by_a_chat", [](const std::string& code) { return "my plan\n" + wrapped(code, 40, ""); }},
        pasting_case{"wrapped_with_windows_line_ends",
                     [](const std::string& code) { return wrapped(code, 33, "", "\r\n"); }},
        pasting_case{"quoted_in_a_reply",
                     [](const std::string& code) { return "> my plan:\n" + wrapped(code, 30, "> "); }},
        pasting_case{"quoted_twice", [](const std::string& code) { return wrapped(code, 25, "> > "); }},
        pasting_case{"quoted_without_spaces", [](const std::string& code) { return wrapped(code, 25, ">>"); }},
        pasting_case{"indented", [](const std::string& code) { return wrapped(code, 50, "\t    "); }},
        pasting_case{"spaces_every_few_characters", [](const std::string& code) { return spaced(code, 4, " "); }},
        pasting_case{"no_break_spaces", [](const std::string& code) { return spaced(code, 7, "\xC2\xA0"); }},
        pasting_case{"zero_width_spaces", [](const std::string& code) { return spaced(code, 1, "\xE2\x80\x8B"); }},
        pasting_case{"soft_hyphens_and_thin_spaces",
                     [](const std::string& code) { return spaced(code, 9, "\xC2\xAD\xE2\x80\x89"); }},
        pasting_case{"byte_order_mark_first", [](const std::string& code) { return "\xEF\xBB\xBF" + code; }},
        pasting_case{"lower_case", [](const std::string& code) { return lowered(code); }},
        pasting_case{"after_a_word_like_the_name",
                     [](const std::string& code) { return "VKPLANNER says VKPLAN and: " + code; }},
        pasting_case{"after_a_damaged_copy",
                     [](const std::string& code) { return code.substr(0, 50) + "\n\nwhole: " + code; }}),
    [](const testing::TestParamInfo<pasting_case>& info) { return info.param.name; });

// ---- Refused ------------------------------------------------------------------

struct bad_input_case {
    const char* name;
    // Rows that need no good code ignore the argument and return fixed text.
    std::function<std::string(const std::string&)> text;  // from a good code
    refusal expected;
};

std::ostream& operator<<(std::ostream& out, const bad_input_case& c) { return out << c.name; }

class plan_code_refused : public testing::TestWithParam<bad_input_case> {};

TEST_P(plan_code_refused, with_its_reason_and_no_state)
{
    const bad_input_case& c = GetParam();
    const std::string text = c.text(plan::encode(played_state()));
    const plan::decoded read = plan::decode(text);
    EXPECT_FALSE(read.state) << text;
    // Comparing the names makes a mismatch print two readable reasons instead of two enum values.
    EXPECT_EQ(plan::name(read.reason), plan::name(c.expected)) << text;
}

std::string with_gains(const std::string& code, double str, double dex, double intel)
{
    // Each call signs the code again, and the outermost one runs last, so the final checksum
    // covers all three gains. Only the 16 hex digits at 37, 54 and 71 are replaced; the dashes
    // between them stay.
    return rewritten(rewritten(rewritten(code, gain_at(0), hex_of(str)), gain_at(1), hex_of(dex)), gain_at(2),
                     hex_of(intel));
}

// The code has no field for the Uber level, so it is taken from the record that decoding yields.
// The code passed in must be readable, since state is dereferenced unchecked.
double uber_level_of(const std::string& code) { return plan::decode(code).state->record.mvaruber_lvl; }

const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// The rows also pin down which reason is given when several could apply. A newer version is
// reported even though the edit left the checksum stale, and a letter among the digits counts as
// damage even behind a matching one. A gain of -1.0 is called negative, although it also upsets
// the sum of the gains. Negative zero compares equal to zero, so only its sign bit,
// 8000000000000000 in hex, gives it away.
INSTANTIATE_TEST_SUITE_P(
    rows, plan_code_refused,
    testing::Values(
        bad_input_case{"empty", [](const std::string&) { return std::string(); }, refusal::no_code},
        bad_input_case{"plain_words", [](const std::string&) { return std::string("Melee (12.34), 27800"); },
                       refusal::no_code},
        bad_input_case{"the_name_alone", [](const std::string&) { return std::string("VKPLAN VKPLAN- vkplanner"); },
                       refusal::no_code},
        bad_input_case{"a_digit_changed",
                       [](const std::string& code) { return std::string(code).replace(position_at(1) + 2, 1, "9"); },
                       refusal::damaged},
        bad_input_case{"two_digits_swapped",  // Melee's 01334 read as 10334
                       [](const std::string& code) {
                           std::string text = code;
                           // Both readings lie within 0 to 15000, so a range check would let the
                           // swap through; the stale checksum has to catch it.
                           std::swap(text[position_at(0)], text[position_at(0) + 1]);
                           return text;
                       },
                       refusal::damaged},
        bad_input_case{"checksum_changed",
                       [](const std::string& code) {
                           std::string text = code;
                           // Choosing by the present digit guarantees a change; always writing '0'
                           // would leave a checksum that already starts with 0 as it was.
                           text[checksum_at] = text[checksum_at] == '0' ? '1' : '0';
                           return text;
                       },
                       refusal::damaged},
        bad_input_case{"cut_short", [](const std::string& code) { return code.substr(0, code.size() - 5); },
                       refusal::damaged},
        bad_input_case{"a_letter_that_is_no_digit",
                       [](const std::string& code) { return rewritten(code, position_at(0), "0G234"); },
                       refusal::damaged},
        bad_input_case{"a_dash_lost",
                       [](const std::string& code) { return std::string(code).replace(locks_at - 1, 1, "0"); },
                       refusal::damaged},
        bad_input_case{"version_zero", [](const std::string& code) { return std::string(code).replace(6, 1, "0"); },
                       refusal::damaged},
        bad_input_case{"version_without_its_dash", [](const std::string&) { return std::string("VKPLAN1"); },
                       refusal::damaged},
        bad_input_case{"newer_version", [](const std::string& code) { return std::string(code).replace(6, 1, "2"); },
                       refusal::newer_version},
        bad_input_case{"much_newer_version", [](const std::string&) { return std::string("VKPLAN12-AbCdE#$%"); },
                       refusal::newer_version},
        bad_input_case{"position_just_above_the_top",
                       [](const std::string& code) { return rewritten(code, position_at(2), "15001"); },
                       refusal::position_out_of_range},
        bad_input_case{"position_far_above_the_top",
                       [](const std::string& code) { return rewritten(code, position_at(3), "99999"); },
                       refusal::position_out_of_range},
        bad_input_case{"lock_order_with_a_gap",
                       [](const std::string& code) { return rewritten(code, locks_at, "1300"); },
                       refusal::lock_order_broken},
        bad_input_case{"lock_order_with_a_repeat",
                       [](const std::string& code) { return rewritten(code, locks_at, "1120"); },
                       refusal::lock_order_broken},
        bad_input_case{"lock_order_not_from_one",
                       [](const std::string& code) { return rewritten(code, locks_at, "0200"); },
                       refusal::lock_order_broken},
        bad_input_case{"lock_number_above_four",
                       [](const std::string& code) { return rewritten(code, locks_at, "1235"); },
                       refusal::lock_order_broken},
        bad_input_case{"gain_not_a_number",
                       [](const std::string& code) { return rewritten(code, gain_at(1), hex_of(nan)); },
                       refusal::gain_not_finite},
        bad_input_case{"gain_infinite",
                       [](const std::string& code) { return rewritten(code, gain_at(2), hex_of(infinity)); },
                       refusal::gain_not_finite},
        bad_input_case{"gain_negative",
                       [](const std::string& code) { return rewritten(code, gain_at(0), hex_of(-1.0)); },
                       refusal::gain_negative},
        bad_input_case{"gain_negative_zero",
                       [](const std::string& code) { return rewritten(code, gain_at(2), hex_of(-0.0)); },
                       refusal::gain_negative},
        bad_input_case{"gains_a_hundred_thousandth_off",
                       [](const std::string& code) {
                           // The state is copied out because the decoded result is a temporary
                           // that ends with this statement.
                           const CalculatorState state = *plan::decode(code).state;
                           // Only strength moves, and the code is signed again, so the sum of the
                           // gains is off by 0.00001 while every field is still well formed.
                           return with_gains(code, state.str_gain + 1e-5, state.dex_gain, state.int_gain);
                       },
                       refusal::gains_off_uber_level},
        bad_input_case{"gains_for_no_uber_level",
                       [](const std::string& code) {
                           std::string text = code;
                           // rewritten signs the text on each pass, so the code is consistent
                           // again after all four positions are zero.
                           for (int skill = 0; skill < 4; ++skill) text = rewritten(text, position_at(skill), "00000");
                           // The three gains add up to 1.00, one whole level shared out, while the
                           // positions are all zero.
                           return with_gains(text, 0.64, 0.27, 0.09);
                       },
                       refusal::gains_off_uber_level},
        bad_input_case{"strength_above_its_largest_share",
                       [](const std::string& code) {
                           const double uber = uber_level_of(code);
                           // The parts 0.7 and 0.3 add up to the whole Uber level, so the check of
                           // the sum is met and the split between the attributes is what gets
                           // refused.
                           return with_gains(code, uber * 0.7, uber * 0.3, 0);
                       },
                       refusal::gain_off_shares}),
    [](const testing::TestParamInfo<bad_input_case>& info) { return info.param.name; });

TEST(plan_code, the_first_readable_code_wins)
{
    const CalculatorState first = played_state();
    state_simulator play;
    play.raise(3, 9000);
    const std::string second = plan::encode(play.state());
    // Both codes are good and hold different positions, so a decoder that took the last one would
    // fail the comparison.
    const plan::decoded read = plan::decode("old: " + plan::encode(first) + "\nnew: " + second);
    ASSERT_TRUE(read.state);
    EXPECT_TRUE(same_bits(first, *read.state));
}

TEST(plan_code, with_no_readable_code_the_first_reason_is_given)
{
    const std::string code = plan::encode(played_state());
    const std::string newer = std::string(code).replace(6, 1, "3");
    // Sixty characters end inside the second gain, which starts at 54, so no checksum is left to
    // compare.
    const std::string damaged = code.substr(0, 60);
    // The same two codes are tried in both orders, so the result cannot come from one reason
    // outranking the other.
    EXPECT_EQ(plan::decode(newer + " " + damaged).reason, refusal::newer_version);
    EXPECT_EQ(plan::decode(damaged + "\n\n" + newer).reason, refusal::damaged);
}

TEST(plan_refusal, each_reason_has_its_own_sentence)
{
    // The set holds views, not copies, so the text behind each message must outlive the loop.
    std::set<std::string_view> sentences;
    // The loop relies on the reasons being numbered without gaps from no_code to file_not_utf8;
    // one added after file_not_utf8 is covered only if this bound moves with it.
    for (int r = static_cast<int>(refusal::no_code); r <= static_cast<int>(refusal::file_not_utf8); ++r) {
        const std::string_view sentence = plan::message(static_cast<refusal>(r));
        EXPECT_TRUE(sentence.ends_with('.')) << sentence;
        // insert() returns false in second when the sentence is already in the set, which is how a
        // repeat shows up.
        EXPECT_TRUE(sentences.insert(sentence).second) << "said twice: " << sentence;
        EXPECT_NE(plan::name(static_cast<refusal>(r)), "none");
    }
}

}  // namespace
