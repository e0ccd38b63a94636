/*
 * Checks the colours of the light and dark BrandScheme: fixed values, opacity, and contrast
 * between text and background. Most checks read the roles by name through Qt's property system, as
 * QML does, so a role that is missing there fails as well. The contrast tests turn colours into
 * relative luminance and compare pairs by ratio.
 */
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <algorithm>
#include <cmath>
#include <utility>

#include "support/qt_printers.h"
#include "ui/shared/brand.h"

using namespace orvanta;

namespace {

struct Theme {
    const char* name;
    BrandScheme scheme;
};

// The tests that loop over this table hold for both schemes, so a further scheme added here is
// covered by them too.
const Theme themes[] = {{"light", Brand::light()}, {"dark", Brand::dark()}};

// Reads a role the way a QML binding does, through the gadget's property.
QColor role(const BrandScheme& scheme, const char* name) {
    const QMetaObject& meta = BrandScheme::staticMetaObject;
    const int index = meta.indexOfProperty(name);
    // ADD_FAILURE() records the missing name but does not stop the function. Property -1 then
    // reads as an invalid colour, so the caller goes on and fails with its own message.
    if (index < 0)
        ADD_FAILURE() << "no role " << name;
    return meta.property(index).readOnGadget(&scheme).value<QColor>();
}

QString hex(const QColor& color) {
    // HexRgb leaves out the alpha value, so equal text says nothing about opacity. That has its
    // own test.
    return color.name(QColor::HexRgb).toUpper();
}

// Undoes the sRGB curve for each channel and weights the results by how bright the eye sees them.
// The weights add up to 1, so black gives 0, white gives 1, and a grey of 0.5 gives about 0.21.
double relativeLuminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, and black with white gives 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

TEST(BrandTest, FixedRolesHoldTheBrandColours) {
    // The light list is short because its primary colour is generated, and is tested by hue and
    // contrast further down.
    const std::pair<const char*, const char*> light[] = {
        {"secondary", "#F97316"},
        {"tertiary", "#8B5CF6"},
    };
    const std::pair<const char*, const char*> dark[] = {
        {"primary", "#22D3C5"},
        {"onPrimary", "#0B1120"},
        {"secondary", "#F97316"},
        {"tertiary", "#8B5CF6"},
        {"surface", "#0B1120"},
        {"surfaceContainerLowest", "#080D19"},
        {"surfaceContainerLow", "#0F172A"},
        {"surfaceContainer", "#121C31"},
        {"surfaceContainerHigh", "#16233D"},
        {"surfaceContainerHighest", "#1C2B48"},
        {"background", "#0B1120"},
    };
    for (const auto& [name, expected] : light)
        EXPECT_EQ(hex(role(Brand::light(), name)), expected) << "light " << name;
    for (const auto& [name, expected] : dark)
        EXPECT_EQ(hex(role(Brand::dark(), name)), expected) << "dark " << name;
}

TEST(BrandTest, EveryRoleIsAnOpaqueReadOnlyColour) {
    const QMetaObject& meta = BrandScheme::staticMetaObject;
    for (const auto& theme : themes) {
        // Walking the properties by index covers roles added later without a change here.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            const QColor color = property.readOnGadget(&theme.scheme).value<QColor>();
            EXPECT_TRUE(color.isValid()) << theme.name << " " << property.name();
            EXPECT_EQ(color.alpha(), 255) << theme.name << " " << property.name();
            EXPECT_FALSE(property.isWritable()) << property.name();
        }
    }
}

// The light accent is the generator's tone of the seed's hue, not the seed itself.
TEST(BrandTest, LightPrimaryIsTheGeneratedToneOfTheSeed) {
    const QColor seed(0x22D3C5);
    const QColor primary = Brand::light().primary;
    EXPECT_NE(hex(primary), hex(seed));
    // hslHueF() runs from 0 to 1, so 15.0 / 360 allows 15 degrees to either side. The seed's hue
    // is near 175 degrees, far from the point where hues wrap around.
    EXPECT_NEAR(primary.hslHueF(), seed.hslHueF(), 15.0 / 360);
    EXPECT_GE(contrastRatio(primary, Brand::light().surface), 4.5);
}

// Text and icons stay readable on what they are drawn on, fixed roles included.
TEST(BrandTest, OnColoursContrastWithTheirColours) {
    // A background can appear more than once, as `surface` does, because different text colours
    // are drawn on it. A new pair of roles has to be listed here to be checked.
    const std::pair<const char*, const char*> pairs[] = {
        {"primary", "onPrimary"},
        {"primaryContainer", "onPrimaryContainer"},
        {"secondary", "onSecondary"},
        {"secondaryContainer", "onSecondaryContainer"},
        {"tertiary", "onTertiary"},
        {"tertiaryContainer", "onTertiaryContainer"},
        {"error", "onError"},
        {"errorContainer", "onErrorContainer"},
        {"background", "onBackground"},
        {"surface", "onSurface"},
        {"surface", "onSurfaceVariant"},
        {"surfaceContainerLowest", "onSurface"},
        {"surfaceContainerLow", "onSurface"},
        {"surfaceContainer", "onSurface"},
        {"surfaceContainerHigh", "onSurface"},
        {"surfaceContainerHighest", "onSurface"},
        {"surfaceContainerHighest", "onSurfaceVariant"},
        {"inverseSurface", "inverseOnSurface"},
    };
    for (const auto& theme : themes) {
        for (const auto& [colour, on] : pairs) {
            // 4.5 is the usual minimum ratio for normal text.
            EXPECT_GE(contrastRatio(role(theme.scheme, colour), role(theme.scheme, on)), 4.5)
                << theme.name << " " << on << " on " << colour;
        }
    }
}

}  // namespace
