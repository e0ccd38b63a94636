/*
 * Pins the text form of a window placement: left, top, right and bottom edges followed by a
 * maximised flag. A table drives parseWindowPlacement() with a text and a list of screens, and
 * expects either a placement or nothing. A second test formats placements and feeds one result
 * back through the parser, so both directions must agree on the same edge convention.
 */
#include <gtest/gtest.h>

#include "host/window_placement.h"
#include "support/qt_printers.h"

using namespace orvanta;

namespace {

const QList<QRect> oneScreen = {QRect(0, 0, 1920, 1080)};

// An expected value of nullopt means the parser must refuse the text for these screens.
struct ParseCase {
    const char* name;
    QString text;
    QList<QRect> screens;
    std::optional<WindowPlacement> expected;
};

TEST(WindowPlacement, AFileIsUsedOnlyWhenWholeLargeEnoughAndOnAScreen) {
    // Sizes come from edge differences: 300 by 300 is accepted, while 300 - 100 = 200 wide and 399
    // - 100 = 299 high are refused.
    const std::vector<ParseCase> cases = {
        {"maximised", "100 100 1060 780 1\n", oneScreen,
         WindowPlacement{QRect(100, 100, 960, 680), true}},
        {"restored", "100 100 1060 780 0\n", oneScreen,
         WindowPlacement{QRect(100, 100, 960, 680), false}},
        {"any non-zero is maximised, spaces and line ends are loose", " 0\t0 300 300  7", oneScreen,
         WindowPlacement{QRect(0, 0, 300, 300), true}},
        {"negative, partly on the screen", "-200 -10 500 600 0", oneScreen,
         WindowPlacement{QRect(-200, -10, 700, 610), false}},
        {"on the second screen",
         "2000 100 2900 800 0",
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)},
         WindowPlacement{QRect(2000, 100, 900, 700), false}},
        {"width 200", "100 100 300 780 0", oneScreen, std::nullopt},
        {"height 299", "100 100 1060 399 0", oneScreen, std::nullopt},
        {"four numbers", "100 100 1060 780", oneScreen, std::nullopt},
        {"not numbers", "a b c d e", oneScreen, std::nullopt},
        {"on a screen that is gone", "2000 100 2900 800 0", oneScreen, std::nullopt},
        {"no screen at all", "100 100 1060 780 0", {}, std::nullopt},
        {"empty", "", oneScreen, std::nullopt},
    };
    for (const auto& [name, text, screens, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parseWindowPlacement(text, screens), expected);
    }
}

TEST(WindowPlacement, IsWrittenAsOneLineThatReadsBack) {
    // Right and bottom are written as left + width and top + height: -8 + 960 = 952 and 20 + 680 =
    // 700. QRect::right() would give 951 instead.
    const WindowPlacement placement{QRect(-8, 20, 960, 680), true};
    const QString text = formatWindowPlacement(placement);
    EXPECT_EQ(text, "-8 20 952 700 1\n");
    EXPECT_EQ(parseWindowPlacement(text, oneScreen), placement);
    EXPECT_EQ(formatWindowPlacement({QRect(100, 100, 960, 680), false}), "100 100 1060 780 0\n");
}

}  // namespace
