// A logo decoded at the size it is shown: fitted, never enlarged, and a palette image keeps its
// colours instead of turning into a dot grid.

#include <gtest/gtest.h>

#include <QBuffer>

#include "support/qt_printers.h"
#include "ui/shared/logo_decoding.h"

using namespace orvanta;

namespace {

// Compared exactly after a round trip through PNG, which works because the format is lossless.
const QColor red(200, 40, 40);

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Takes the bytes by value because QBuffer needs an array it may modify. On a failed decode it
// returns a null image, so the caller's size check fails too instead of std::get throwing.
QImage decoded(QByteArray bytes, QSize requested) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto result = decodeLogo(buffer, requested);
    EXPECT_TRUE(std::holds_alternative<QImage>(result));
    return std::holds_alternative<QImage>(result) ? std::get<QImage>(result) : QImage();
}

// A requested side of 0 or -1 sets no bound on that side.
struct SizeCase {
    const char* name;
    QSize image;
    QSize requested;
    QSize expected;
};

class LogoSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Wide: 400x100 at width 96 gives a height of 100 * 96 / 400 = 24. BothSides: the tighter ratio
// wins, 96 / 400 = 0.24, so 100x400 becomes 24x96.
TEST_P(LogoSizeTest, FitsTheRequestedSidesWithoutEnlarging) {
    QImage image(GetParam().image, QImage::Format_RGB32);
    image.fill(red);
    EXPECT_EQ(decoded(png(image), GetParam().requested).size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LogoSizeTest,
                         ::testing::Values(SizeCase{"Wide", {400, 100}, {96, 0}, {96, 24}},
                                           SizeCase{"Tall", {100, 400}, {96, -1}, {96, 384}},
                                           SizeCase{"BothSides", {100, 400}, {96, 96}, {24, 96}},
                                           SizeCase{"Small", {50, 50}, {96, 0}, {50, 50}},
                                           SizeCase{"NoRequest", {50, 80}, {-1, -1}, {50, 80}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogoDecodingTest, APaletteImageKeepsItsColoursWhenScaled) {
    for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_Indexed8}) {
        QImage image(400, 400, format);
        // Index 0 is red and 1 is white: the fill makes the image white, then the loops turn its
        // left half red.
        image.setColorTable({red.rgb(), QColor(Qt::white).rgb()});
        image.fill(1);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 200; ++x)
                image.setPixel(x, y, 0);
        const QImage logo = decoded(png(image), {96, 0});
        ASSERT_EQ(logo.size(), QSize(96, 96));
        for (int y = 0; y < 96; ++y) {
            // The colour edge at 200 of 400 falls at column 48 of 96. Columns 44 to 51 are left
            // unchecked, as scaling may blend there; the others must match exactly, which a dot
            // pattern would not.
            for (int x = 0; x < 44; ++x) {
                ASSERT_EQ(logo.pixelColor(x, y), red) << x << "," << y;
                ASSERT_EQ(logo.pixelColor(95 - x, y), QColor(Qt::white)) << 95 - x << "," << y;
            }
        }
    }
}

// A failure comes back as the QString alternative of the result, not as a null image.
TEST(LogoDecodingTest, BytesThatAreNoImageFail) {
    QByteArray bytes("<html>not found</html>");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(std::holds_alternative<QString>(decodeLogo(buffer, {96, 0})));
}

}  // namespace
