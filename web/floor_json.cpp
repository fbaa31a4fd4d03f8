// Prints what the page shares with the window as JSON, for the page's build:
// the version, the window's layout table, its lines and the slider's range, the About
// box's text, the context menu's entries and keys, the hold's timing, the
// skills' names, the plan file's type, and what the page says when it
// cannot start. The page takes all of it from here,
// never from a copy.
// Usage: floor_json > floor.json
#include "about_text.h"
#include "calculator_rules.h"
#include "layout_table.h"
#include "load_failure_text.h"
#include "menu_entries.h"
#include "plan_file_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <string_view>

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QString kind_name(layout::Kind kind)
{
    switch (kind) {
    case layout::Kind::Frame: return QStringLiteral("frame");
    case layout::Kind::Label: return QStringLiteral("label");
    case layout::Kind::TextBox: return QStringLiteral("textBox");
    case layout::Kind::ScrollBar: return QStringLiteral("scrollBar");
    case layout::Kind::ToggleBox: return QStringLiteral("toggleBox");
    case layout::Kind::PushButton: return QStringLiteral("pushButton");
    case layout::Kind::Image: return QStringLiteral("image");
    }
    return {};
}

QString align_name(layout::Align align)
{
    switch (align) {
    case layout::Align::Left: return QStringLiteral("left");
    case layout::Align::Center: return QStringLiteral("center");
    case layout::Align::Right: return QStringLiteral("right");
    }
    return {};
}

QJsonArray controls()
{
    QJsonArray out;
    for (const layout::Control& c : layout::controls())
        out.append(QJsonObject{{"name", text(c.name)},
                               {"index", c.index},
                               {"kind", kind_name(c.kind)},
                               {"container", text(c.container)},
                               {"caption", text(c.caption)},
                               {"left", c.left},
                               {"top", c.top},
                               {"width", c.width},
                               {"height", c.height},
                               {"tabIndex", c.tab_index},
                               {"align", align_name(c.align)},
                               {"accessibleName", text(c.accessible_name)}});
    return out;
}

QJsonArray lines()
{
    QJsonArray out;
    for (const layout::Line& l : layout::lines())
        out.append(
            QJsonObject{{"container", text(l.container)}, {"x1", l.x1}, {"y1", l.y1}, {"x2", l.x2}, {"y2", l.y2}});
    return out;
}

// The page shows an entry's text without the window's mnemonic mark.
QJsonArray menu_entries()
{
    QJsonArray out;
    for (const menu::Entry& entry : menu::entries) {
        if (entry.command.empty()) {
            out.append(QJsonValue::Null);
            continue;
        }
        QJsonArray keys;
        for (const std::string_view key : entry.keys)
            if (!key.empty()) keys.append(text(key));
        out.append(
            QJsonObject{{"command", text(entry.command)}, {"text", text(entry.text).remove(u'&')}, {"keys", keys}});
    }
    return out;
}

QJsonArray names(const auto& list)
{
    QJsonArray out;
    for (const std::string_view name : list) out.append(text(name));
    return out;
}

QJsonObject load_failure_texts()
{
    QJsonObject reasons;
    for (const load_failure::Reason& reason : load_failure::reasons)
        reasons.insert(text(reason.name), text(reason.text));
    return QJsonObject{{"title", text(load_failure::title)}, {"lead", text(load_failure::lead)}, {"reasons", reasons}};
}

}  // namespace

int main()
{
    const QJsonObject floor{
        {"version", QStringLiteral(VKCALC_VERSION)},
        {"caption", text(layout::window_caption)},
        {"twipsPerPixel", layout::twips_per_pixel},
        {"clientWidth", layout::client_width},
        {"clientHeight", layout::client_height},
        {"slider", QJsonObject{{"minimum", layout::slider_minimum},
                               {"maximum", layout::slider_maximum},
                               {"arrowStep", layout::slider_arrow_step},
                               {"trackStep", layout::slider_track_step}}},
        {"about", QJsonObject{{"title", text(about_title)}, {"text", text(about_text)}}},
        {"controls", controls()},
        {"lines", lines()},
        {"menu", menu_entries()},
        {"hold", QJsonObject{{"firstRepeatMs", hold_first_repeat_ms}, {"repeatMs", hold_repeat_ms}}},
        {"skills", names(skill_names)},
        {"attributes", names(attribute_names)},
        {"planFile", QJsonObject{{"type", text(plan::file_mime_type)}, {"savedName", text(plan::saved_file_name)}}},
        {"loadFailure", load_failure_texts()},
    };
    const QByteArray json = QJsonDocument(floor).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    return 0;
}
