#pragma once

// What the replays of the fuzzers' kept inputs share: a kept input's test
// name and its bytes.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kept_input {

// "regressions_engine_crash_1a2b": the folder and the file, letters and digits only.
inline std::string test_name(const std::filesystem::path& input)
{
    std::string name = input.parent_path().filename().string() + "_" + input.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

inline std::string bytes_of(const std::filesystem::path& input)
{
    std::ifstream file(input, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace kept_input
