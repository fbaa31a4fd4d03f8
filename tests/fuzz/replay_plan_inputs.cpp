// Every input kept for the plan fuzzer, run as an ordinary test: the seed
// corpus, and in regressions/ each input that ever crashed or hung it.
#include "kept_input.h"
#include "plan_input_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kept_input::test_name;

std::vector<fs::path> kept_inputs()
{
    std::vector<fs::path> inputs;
    for (const char* folder : {PLAN_FUZZ_DIR "/corpus", PLAN_FUZZ_DIR "/regressions"})
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class kept_plan_input : public testing::TestWithParam<fs::path> {};

TEST_P(kept_plan_input, reads_without_fault)
{
    ASSERT_TRUE(fs::is_regular_file(GetParam())) << GetParam();
    EXPECT_EQ(plan_inputs::fault_for(kept_input::bytes_of(GetParam())), "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(kept, kept_plan_input, testing::ValuesIn(kept_inputs()),
                         [](const testing::TestParamInfo<fs::path>& info) { return test_name(info.param); });

// The seeds are what the fuzzer starts from: codes that read, each kind of
// refusal, and plan files. Each seed's name begins with the reason it is
// refused for ("none." when it reads); a ".vkplan" seed is read as a file's
// contents, any other as pasted text. So a seed that no longer is what its
// name says, after a change of the format, is noticed.
TEST(plan_fuzz_seeds, read_as_their_names_say)
{
    int seeds = 0;
    for (const fs::path& input : kept_inputs()) {
        if (input.parent_path().filename() != "corpus") continue;
        ++seeds;
        std::ifstream file(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::string name = input.filename().string();
        const plan::decoded read = input.extension() == ".vkplan" ? plan::read_file_text(bytes) : plan::decode(bytes);
        EXPECT_EQ(plan::name(read.reason), name.substr(0, name.find('.'))) << input;
    }
    EXPECT_GT(seeds, 0) << "no seed corpus in " PLAN_FUZZ_DIR "/corpus";
}

}  // namespace
