/*
 * Compares colours by luminance. standing_out() steps a colour's lightness until ratio() reaches
 * the minimum, and better_on() picks the higher ratio of two candidates.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {

namespace {

// Undoes the sRGB curve for a channel in 0..1; near black that curve is a straight line.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ratio(const QColor& a, const QColor& b)
{
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    // The lighter colour goes on top, so argument order does not matter: white and black give 1.05
    // / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor standing_out(const QColor& colour, const QColor& background, double minimum_ratio)
{
    if (ratio(colour, background) >= minimum_ratio) return colour;
    // Move away from the background's side of the middle grey, keeping hue
    // and saturation, one step of lightness at a time.
    const bool lighten = relative_luminance(background) < 0.18;
    const QColor hsl = colour.toHsl();
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += lighten ? 1 : -1) {
        const QColor shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (ratio(shade, background) >= minimum_ratio) return shade;
    }
    // Reached when even the end shade falls short: on luminance 0.18, black gives only 0.23 / 0.05
    // = 4.6.
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

QColor better_on(const QColor& background, const QColor& first, const QColor& second)
{
    return ratio(first, background) >= ratio(second, background) ? first : second;
}

}  // namespace contrast
