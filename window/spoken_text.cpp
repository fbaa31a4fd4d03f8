#include "spoken_text.h"

#include <QStringList>

namespace spoken_text {

namespace {

// "(level), experience" split in two; false for any other text.
bool split_box(const QString& box_text, QString& level, QString& experience)
{
    const qsizetype close = box_text.indexOf(QStringLiteral("), "));
    if (!box_text.startsWith(u'(') || close < 0) return false;
    level = box_text.mid(1, close - 1);
    experience = box_text.mid(close + 3);
    return true;
}

}  // namespace

QString box_in_words(const QString& box_text)
{
    QString level, experience;
    if (!split_box(box_text, level, experience)) return box_text;
    return QStringLiteral("%1, experience %2").arg(level, experience);
}

QString level_of(const QString& box_text)
{
    QString level, experience;
    return split_box(box_text, level, experience) ? level : box_text;
}

QString ordinal(int n)
{
    const int last_two = n % 100;
    const char* suffix = "th";
    if (last_two < 11 || last_two > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString lock_in_words(int order)
{
    return order > 0 ? QStringLiteral("locked, %1").arg(ordinal(order)) : QStringLiteral("unlocked");
}

QString results_in_words(const Results& results)
{
    static const char* const attribute_names[3] = {"strength", "dexterity", "intelligence"};
    QStringList parts;
    parts << QStringLiteral("Uber %1").arg(level_of(results.uber_box));
    for (int a = 0; a < 3; ++a)
        parts << QStringLiteral("%1 %2").arg(QLatin1String(attribute_names[a]), level_of(results.attribute_boxes[a]));
    parts << QStringLiteral("hit points %1").arg(results.hit_points);
    parts << QStringLiteral("mana %1").arg(results.mana);
    return parts.join(QStringLiteral(", "));
}

}  // namespace spoken_text
