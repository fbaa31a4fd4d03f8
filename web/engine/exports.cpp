// The engine's surface for WebAssembly: a handful of C functions taking
// numbers and returning UTF-8 text in the module's memory. calculator.js
// wraps them; it holds no rule of its own.
//
// Text going in is written by the caller into a buffer from vk_buffer(); text
// coming out is NUL-terminated and stays valid until the next call that
// returns text on the same calculator.
#include "calculator.h"
#include "plan_refusal.h"
#include "spoken_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A calculator and the last text it handed out.
struct Handle {
    explicit Handle(std::string separator) : engine(std::move(separator)) {}
    Calculator engine;
    std::string text;
};

const char* give(Handle* handle, std::string text)
{
    handle->text = std::move(text);
    return handle->text.c_str();
}

std::string_view view(const char* bytes, std::uint32_t length) { return {bytes, length}; }

// What vk_text can read, by number: the same numbering as calculator.js.
enum class Text : std::int32_t {
    level_box,
    uber_box,
    attribute_box,
    hit_points,
    mana,
    lock_caption,
    lock_in_words,
    slider_value_in_words,
    results_in_words,
    lock_said,
    advance_said,
    reset_said,
    plan_code,
    plan_text,
    level_box_in_words,
    uber_box_in_words,
    attribute_box_in_words,
};

bool valid_skill(std::int32_t i) { return i >= 0 && i < Calculator::skill_count; }

}  // namespace

#define VK_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// A buffer of size bytes for text going in, and its release.
VK_EXPORT(vk_buffer) char* vk_buffer(std::uint32_t size) { return static_cast<char*>(std::malloc(size ? size : 1)); }
VK_EXPORT(vk_buffer_free) void vk_buffer_free(char* buffer) { std::free(buffer); }

// A calculator at its start: reset, with changes counted for undo from here.
VK_EXPORT(vk_create) Handle* vk_create(const char* separator, std::uint32_t length)
{
    auto* handle = new Handle(std::string(view(separator, length)));
    handle->engine.Form_Load();
    handle->engine.start_recording();
    return handle;
}
VK_EXPORT(vk_destroy) void vk_destroy(Handle* handle) { delete handle; }

VK_EXPORT(vk_move_slider)
std::int32_t vk_move_slider(Handle* h, std::int32_t i, std::int32_t position, std::int32_t drag)
{
    return h->engine.move_slider(i, position, drag != 0);
}
VK_EXPORT(vk_set_lock) std::int32_t vk_set_lock(Handle* h, std::int32_t i, std::int32_t checked)
{
    return h->engine.set_lock(i, checked != 0);
}
VK_EXPORT(vk_advance) void vk_advance(Handle* h, std::int32_t button) { h->engine.cmd_lock_Click(button); }
VK_EXPORT(vk_reset) void vk_reset(Handle* h) { h->engine.cmd_Reset_Click(); }

VK_EXPORT(vk_slider_position) std::int32_t vk_slider_position(Handle* h, std::int32_t i)
{
    return valid_skill(i) ? h->engine.slider_position(i) : 0;
}
VK_EXPORT(vk_lock_checked) std::int32_t vk_lock_checked(Handle* h, std::int32_t i)
{
    return valid_skill(i) && h->engine.lock_checked(i);
}

VK_EXPORT(vk_text) const char* vk_text(Handle* h, std::int32_t which, std::int32_t index)
{
    const Calculator& engine = h->engine;
    const bool skill = valid_skill(index);
    switch (static_cast<Text>(which)) {
    case Text::level_box: return give(h, skill ? engine.level_box(index) : "");
    case Text::uber_box: return give(h, engine.uber_box());
    case Text::attribute_box: return give(h, index >= 0 && index < 3 ? engine.attribute_box(index) : "");
    case Text::hit_points: return give(h, engine.hit_points());
    case Text::mana: return give(h, engine.mana());
    case Text::lock_caption: return give(h, skill ? engine.lock_caption(index) : "");
    case Text::lock_in_words: return give(h, skill ? engine.lock_in_words(index) : "");
    case Text::slider_value_in_words: return give(h, skill ? engine.slider_value_in_words(index) : "");
    case Text::results_in_words: return give(h, engine.results_in_words());
    case Text::lock_said: return give(h, skill ? engine.lock_said(index) : "");
    case Text::advance_said: return give(h, engine.advance_said());
    case Text::reset_said: return give(h, engine.reset_said());
    case Text::plan_code: return give(h, engine.plan_code());
    case Text::plan_text: return give(h, engine.plan_text());
    // A display as a listener hears it: "Strength level 17.9, experience 9163".
    case Text::level_box_in_words: return give(h, skill ? spoken_text::box_in_words(engine.level_box(index)) : "");
    case Text::uber_box_in_words: return give(h, spoken_text::box_in_words(engine.uber_box()));
    case Text::attribute_box_in_words:
        return give(h, index >= 0 && index < 3 ? spoken_text::box_in_words(engine.attribute_box(index)) : "");
    }
    return give(h, "");
}

VK_EXPORT(vk_with_results) const char* vk_with_results(Handle* h, const char* what, std::uint32_t length)
{
    return give(h, h->engine.with_results(view(what, length)));
}

VK_EXPORT(vk_end_gesture) void vk_end_gesture(Handle* h) { h->engine.end_gesture(); }
VK_EXPORT(vk_can_undo) std::int32_t vk_can_undo(Handle* h) { return h->engine.can_undo(); }
VK_EXPORT(vk_can_redo) std::int32_t vk_can_redo(Handle* h) { return h->engine.can_redo(); }
VK_EXPORT(vk_undo) const char* vk_undo(Handle* h) { return give(h, h->engine.undo()); }
VK_EXPORT(vk_redo) const char* vk_redo(Handle* h) { return give(h, h->engine.redo()); }

// A plan from pasted text or a file's bytes: 0 when taken, otherwise the
// reason it was refused (vk_refusal_message tells it to the user).
VK_EXPORT(vk_apply_plan_text)
std::int32_t vk_apply_plan_text(Handle* h, const char* text, std::uint32_t length)
{
    return static_cast<std::int32_t>(h->engine.apply_plan_text(view(text, length)));
}
VK_EXPORT(vk_apply_plan_file)
std::int32_t vk_apply_plan_file(Handle* h, const char* bytes, std::uint32_t length)
{
    return static_cast<std::int32_t>(h->engine.apply_plan_file(view(bytes, length)));
}
VK_EXPORT(vk_refusal_message) const char* vk_refusal_message(std::int32_t reason)
{
    return plan::message(static_cast<plan::refusal>(reason)).data();
}
VK_EXPORT(vk_refusal_name) const char* vk_refusal_name(std::int32_t reason)
{
    return plan::name(static_cast<plan::refusal>(reason)).data();
}
