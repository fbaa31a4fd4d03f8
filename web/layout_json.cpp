// Prints the window's layout table, its lines, the slider's range and the
// About box's text as JSON, for the web page's build: the page takes its
// geometry and captions from the window's own data, never from a copy.
// Usage: layout_json > layout.json
#include "about_text.h"
#include "json_string.h"
#include "layout_table.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

const char* kind_name(layout::Kind kind)
{
    switch (kind) {
    case layout::Kind::Frame: return "frame";
    case layout::Kind::Label: return "label";
    case layout::Kind::TextBox: return "textBox";
    case layout::Kind::ScrollBar: return "scrollBar";
    case layout::Kind::ToggleBox: return "toggleBox";
    case layout::Kind::PushButton: return "pushButton";
    case layout::Kind::Image: return "image";
    }
    return "";
}

const char* align_name(layout::Align align)
{
    switch (align) {
    case layout::Align::Left: return "left";
    case layout::Align::Center: return "center";
    case layout::Align::Right: return "right";
    }
    return "";
}

}  // namespace

int main()
{
    std::string out = "{\n";
    out += "\"caption\":" + json_string(layout::window_caption) + ",\n";
    out += "\"twipsPerPixel\":" + std::to_string(layout::twips_per_pixel) + ",\n";
    out += "\"clientWidth\":" + std::to_string(layout::client_width) + ",\n";
    out += "\"clientHeight\":" + std::to_string(layout::client_height) + ",\n";
    out += "\"slider\":{\"minimum\":" + std::to_string(layout::slider_minimum) +
           ",\"maximum\":" + std::to_string(layout::slider_maximum) +
           ",\"arrowStep\":" + std::to_string(layout::slider_arrow_step) +
           ",\"trackStep\":" + std::to_string(layout::slider_track_step) + "},\n";
    out += "\"about\":{\"title\":" + json_string(about_title) + ",\"text\":" + json_string(about_text) + "},\n";
    out += "\"controls\":[\n";
    bool first = true;
    for (const layout::Control& c : layout::controls()) {
        out += first ? "" : ",\n";
        first = false;
        out += "{\"name\":" + json_string(c.name) + ",\"index\":" + std::to_string(c.index) + ",\"kind\":\"" +
               kind_name(c.kind) + "\",\"container\":" + json_string(c.container) +
               ",\"caption\":" + json_string(c.caption) + ",\"left\":" + std::to_string(c.left) +
               ",\"top\":" + std::to_string(c.top) + ",\"width\":" + std::to_string(c.width) +
               ",\"height\":" + std::to_string(c.height) + ",\"tabIndex\":" + std::to_string(c.tab_index) +
               ",\"align\":\"" + align_name(c.align) + "\",\"accessibleName\":" + json_string(c.accessible_name) + "}";
    }
    out += "\n],\n\"lines\":[\n";
    first = true;
    for (const layout::Line& l : layout::lines()) {
        out += first ? "" : ",\n";
        first = false;
        out += "{\"container\":" + json_string(l.container) + ",\"x1\":" + std::to_string(l.x1) +
               ",\"y1\":" + std::to_string(l.y1) + ",\"x2\":" + std::to_string(l.x2) +
               ",\"y2\":" + std::to_string(l.y2) + "}";
    }
    out += "\n]\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
