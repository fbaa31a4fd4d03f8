#pragma once

// What must hold for any bytes handed to the plan readers, pasted text and
// file contents alike. The fuzzer stops on the first input that breaks it,
// and the replay test runs it over every input the fuzzer was ever given to
// keep: the seeds and each input that once crashed or hung it.

#include "calculator_state.h"
#include "plan_code.h"
#include "plan_file_text.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace plan_inputs {

// A state read back must be the one its own code gives again, with the record
// its positions imply; a refusal carries no state and says why.
inline std::string fault_in(const plan::decoded& read, const char* reader)
{
    const std::string who = reader;
    if (read.state.has_value() != (read.reason == plan::refusal::none)) return who + ": state and reason disagree";
    if (plan::message(read.reason).empty()) return who + ": a reason without a message";
    if (!read.state) return {};
    CalculatorState rebuilt = *read.state;
    rebuilt.record = record_for(read.state->positions);
    if (!same_results(rebuilt, *read.state)) return who + ": the record is not the positions' record";
    const std::string code = plan::encode(*read.state);
    if (code.size() != plan::code_length) return who + ": the state's code has another length: " + code;
    const plan::decoded again = plan::decode(code);
    if (!again.state || !same_results(*again.state, *read.state)) return who + ": the state's code reads otherwise";
    return {};
}

// A random code almost never carries a matching checksum, so the checks
// behind it would go unexplored: the bytes' start is also taken as a version 1
// code's text, padded if short, and signed with its own CRC-32 (computed here
// bit by bit). A seed that is a code stays that code, and its mutations reach
// every check of the fields.
inline std::string signed_code(std::string_view bytes)
{
    std::string code(bytes.substr(0, plan::code_length - 9));
    code.resize(plan::code_length - 9, '0');
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : code) {
        crc ^= static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    char checksum[10];
    std::snprintf(checksum, sizeof checksum, "-%08X", ~crc);
    return code + checksum;
}

inline std::string fault_in_signed_code(std::string_view bytes)
{
    const std::string code = signed_code(bytes);
    const plan::decoded read = plan::decode(code);
    if (std::string fault = fault_in(read, "signed code"); !fault.empty()) return fault + ": " + code;
    if (!read.state) return {};
    std::string upper = code;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (plan::encode(*read.state) != upper) return "a signed code reads as another state's: " + code;
    return {};
}

// Nothing, or what went wrong for these bytes.
inline std::string fault_for(std::string_view bytes)
{
    if (std::string fault = fault_in_signed_code(bytes); !fault.empty()) return fault;
    const plan::decoded pasted = plan::decode(bytes);
    const plan::decoded opened = plan::read_file_text(bytes);
    std::string fault = fault_in(pasted, "decode");
    if (fault.empty()) fault = fault_in(opened, "read_file_text");
    if (!fault.empty()) return fault;
    // A file that passes the file's own checks reads as the same text pasted.
    const bool file_refused_it = opened.reason == plan::refusal::file_too_large ||
                                 opened.reason == plan::refusal::file_binary ||
                                 opened.reason == plan::refusal::file_not_utf8;
    if (!file_refused_it && (opened.reason != pasted.reason || opened.state.has_value() != pasted.state.has_value() ||
                             (opened.state && !same_results(*opened.state, *pasted.state))))
        return "a file reads otherwise than the same text pasted";
    return {};
}

}  // namespace plan_inputs
