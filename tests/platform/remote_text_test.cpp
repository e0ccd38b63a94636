/*
 * Feeds a table of hostile or awkward strings to remoteName and remoteTitle and compares both
 * results for each row. A name folds runs of blanks and ends at 200 UTF-16 units; a title keeps
 * them and ends at 500 units or 1 KiB of UTF-8. A separate test covers withoutControls, with and
 * without line breaks kept.
 */
#include <gtest/gtest.h>

#include "platform/remote_text.h"
#include "support/qt_printers.h"

using namespace orvanta;

namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x8E\xB5");  // one character, two UTF-16 units

struct RemoteTextCase {
    const char* name;
    QString input;
    QString asName;
    QString asTitle;
};

void PrintTo(const RemoteTextCase& c, std::ostream* out) {
    *out << c.name;
}

// At the name's cut, 199 letters and a pair make 201 units, so the whole pair goes. At the title's
// byte cut, 341 euro signs take 1023 bytes and one more would pass 1024; 30 of them and 233 emoji
// take 90 + 932 = 1022 bytes, and another emoji would make 1026.
const RemoteTextCase remoteTextCases[] = {
    {"plain", "Radio XY", "Radio XY", "Radio XY"},
    {"terminal sequences", "\x1b]0;owned\x07\x1b[2JSong", "]0;owned[2JSong", "]0;owned[2JSong"},
    {"DEL, C1 and NUL", QString("A\x7f") + QChar(0x9b) + QChar(0) + "B", "AB", "AB"},
    {"tab stays in a title, folds in a name", "A\t B", "A B", "A\t B"},
    {"line breaks are spaces", QString("A\nB\r\nC") + QChar(0x85) + "D" + QChar(0x2028) + "E",
     "A B C D E", QString("A B  C D E")},
    {"vertical tab and form feed",
     "A\x0b\x0c"
     "B",
     "A B", "A  B"},
    {"edges trimmed", " \n x \r", "x", "x"},
    {"only controls", "\x1b\x07", "", ""},
    {"name cut at 200", QString(300, 'n'), QString(200, 'n'), QString(300, 'n')},
    {"title cut at 500", QString(600, 't'), QString(200, 't'), QString(500, 't')},
    {"a pair at the cut goes whole", QString(199, 'a') + kEmoji, QString(199, 'a'),
     QString(199, 'a') + kEmoji},
    {"a pair before the cut stays", QString(198, 'a') + kEmoji + "b", QString(198, 'a') + kEmoji,
     QString(198, 'a') + kEmoji + "b"},
    {"no space left at the cut", QString(199, 'a') + " b", QString(199, 'a'),
     QString(199, 'a') + " b"},
    {"60,000 characters", QString(60000, 'x'), QString(200, 'x'), QString(500, 'x')},
    // Three bytes of UTF-8 per unit: the 1 KiB comes before the 500 units.
    {"title cut at 1 KiB of UTF-8", QString(400, u'€'), QString(200, u'€'), QString(341, u'€')},
    {"a pair across the byte cut goes whole", QString(30, u'€') + kEmoji.repeated(234),
     QString(30, u'€') + kEmoji.repeated(85), QString(30, u'€') + kEmoji.repeated(233)},
};

class RemoteText : public ::testing::TestWithParam<RemoteTextCase> {};

TEST_P(RemoteText, IsOneCleanLineOfBoundedLength) {
    const auto& c = GetParam();
    EXPECT_EQ(remoteName(c.input), c.asName);
    EXPECT_EQ(remoteTitle(c.input), c.asTitle);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteText, ::testing::ValuesIn(remoteTextCases));

// The parameterized tests are registered as Cases/RemoteText, so this plain TEST can use the same
// suite name without a fixture clash.
TEST(RemoteText, LineBreaksCanBeKeptForRulesThatNeedThem) {
    EXPECT_EQ(withoutControls(QString("a\x1b\nb\r") + QChar(0x2029), LineBreaks::keep),
              QString("a\nb\r") + QChar(0x2029));
    // By default the line break becomes a space, while the escape character vanishes without
    // leaving one.
    EXPECT_EQ(withoutControls(u"a\x1b\nb"), "a b");
}

}  // namespace
