// Every input kept for the engine fuzzer, played as an ordinary test: the
// seeds in engine_corpus/, and in regressions/ each input that ever crashed
// or hung it (their names begin with "engine-").
#include "engine_actions.h"
#include "kept_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kept_input::bytes_of;
using kept_input::test_name;

std::vector<fs::path> kept_inputs()
{
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(ENGINE_FUZZ_DIR "/engine_corpus"))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    for (const fs::directory_entry& entry : fs::directory_iterator(ENGINE_FUZZ_DIR "/regressions"))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("engine-"))
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class kept_engine_input : public testing::TestWithParam<fs::path> {};

TEST_P(kept_engine_input, plays_without_fault)
{
    ASSERT_TRUE(fs::is_regular_file(GetParam())) << GetParam();
    EXPECT_EQ(engine_inputs::fault_for(bytes_of(GetParam())), "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(kept, kept_engine_input, testing::ValuesIn(kept_inputs()),
                         [](const testing::TestParamInfo<fs::path>& info) { return test_name(info.param); });

// The seeds are where the fuzzer starts: between them they play every kind
// of action, so none is left for mutations to stumble on.
TEST(engine_fuzz_seeds, play_every_kind_of_action)
{
    std::array<int, static_cast<std::size_t>(engine_inputs::Action::kinds)> played{};
    for (const fs::path& input : kept_inputs()) {
        if (input.parent_path().filename() != "engine_corpus") continue;
        engine_inputs::Player player;
        EXPECT_EQ(player.play(bytes_of(input)), "") << input;
        for (std::size_t k = 0; k < played.size(); ++k) played[k] += player.played()[k];
    }
    for (std::size_t k = 0; k < played.size(); ++k)
        EXPECT_GT(played[k], 0) << "no seed plays " << engine_inputs::action_names[k];
}

}  // namespace
