#include "plan_file_text.h"

namespace plan {

namespace {

bool is_control(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || c == 0x7F; }

// The length of the UTF-8 sequence at the start of text, 0 when it is not
// one: shortest form only, no surrogates, nothing above U+10FFFF.
std::size_t utf8_sequence_length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // the second byte's range, narrowed to keep out
    unsigned char high = 0xBF;  // overlong forms, surrogates and too high values
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool is_utf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = utf8_sequence_length(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace

decoded read_file_text(std::string_view bytes)
{
    if (bytes.size() > largest_file) return {std::nullopt, refusal::file_too_large};
    for (char c : bytes)
        if (is_control(static_cast<unsigned char>(c))) return {std::nullopt, refusal::file_binary};
    if (!is_utf8(bytes)) return {std::nullopt, refusal::file_not_utf8};
    return decode(bytes);
}

}  // namespace plan
