/*
 * Checks two ways to a display name: cleaning a raw string, and reading the icy-name value of a
 * header set and cleaning that. The first is driven by a table that pairs each input with its
 * cleaned text, the second by header sets built through one helper, so that its cases differ
 * mainly in the bytes of the value. Both report an unusable name as nullopt, not as an empty
 * string.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "platform/errors.h"
#include "stations/station_name.h"

using namespace orvanta;

namespace {

struct NameCase {
    const char* input;
    std::optional<const char*> cleaned;
};

class CleanStationName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CleanStationName, RemovesContactsRatesAndRemarks) {
    const auto& c = GetParam();
    const auto cleaned = cleanStationName(QString::fromUtf8(c.input));
    if (c.cleaned)
        EXPECT_EQ(cleaned, QString::fromUtf8(*c.cleaned)) << c.input;
    else
        EXPECT_EQ(cleaned, std::nullopt) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CleanStationName,
    ::testing::Values(NameCase{"Radio XY - 128 kbps", "Radio XY"},
                      NameCase{"Radio XY (Sarajevo), tel 061 000 000", "Radio XY"},
                      NameCase{"Unnamed", std::nullopt}, NameCase{"(Live)", "(Live)"},
                      NameCase{"  Radio   Kameleon  ", "Radio Kameleon"},
                      NameCase{"Radio BN | www.rtvbn.com", "Radio BN"},
                      NameCase{"Radio Sarajevo – http://radiosarajevo.ba", "Radio Sarajevo"},
                      NameCase{"Naxi Radio [MP3] :64k", "Naxi Radio"},
                      NameCase{"Radio \"Best\" FM", "Radio FM"},
                      NameCase{"Radio 202: 320k", "Radio 202"},
                      NameCase{"Big Radio, viber 065 111", "Big Radio"},
                      NameCase{"Radio Telstar", "Radio Telstar"},  // "tel" only as a whole word
                      NameCase{"Antena\u00a0-\u00a0128\u00a0kbps", "Antena"},
                      NameCase{"-- Radio M --", "Radio M"}, NameCase{"no name", std::nullopt},
                      NameCase{"UNTITLED", std::nullopt}, NameCase{"-", std::nullopt},
                      NameCase{"   ", std::nullopt}, NameCase{"", std::nullopt},
                      NameCase{"www.radio.ba", "www.radio.ba"},  // nothing left: the input stands
                      // The contact part must reach the end without a line break.
                      NameCase{"Radio tel 061\rXY", "Radio tel 061 XY"},
                      NameCase{"Radio tel 061\n", "Radio tel 061"}));

HttpHeaders icyName(QByteArray value) {
    HttpHeaders headers;
    headers.append("Content-Type", "audio/mpeg");
    headers.append("icy-name", std::move(value));
    return headers;
}

TEST(StationName, RepairsUtf8ReadAsLatin1AndKeepsRealLatin1) {
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "de" would become part of \xbe.
    EXPECT_EQ(_stationName(icyName("Radio Gora\xc5\xbe"
                                   "de")),
              QString::fromUtf8("Radio Goražde"));
    // "Š" is C5 A0: its second byte is a Latin-1 no-break space, which must survive to decoding.
    EXPECT_EQ(_stationName(icyName("Radio NI\xc5\xa0")), QString::fromUtf8("Radio NIŠ"));
    // E9 followed by a space is not valid UTF-8, so the value has to be read as Latin-1, where E9
    // is "é".
    EXPECT_EQ(_stationName(icyName("Caf\xe9 Radio")), QString::fromUtf8("Café Radio"));
    EXPECT_EQ(_stationName(icyName(" Radio XY - 128 kbps ")), QString("Radio XY"));
    EXPECT_EQ(_stationName(icyName("   ")), std::nullopt);
    EXPECT_EQ(_stationName(icyName("Unnamed")), std::nullopt);
    EXPECT_EQ(_stationName(HttpHeaders()), std::nullopt);
}

// The second header differs in letter case, so the test also requires names to match regardless of
// case. Two values raise an error instead of one being picked.
TEST(StationName, NameSentTwiceIsAnHttpFault) {
    auto headers = icyName("A");
    headers.append("Icy-Name", "B");
    EXPECT_THROW(_stationName(headers), HttpError);
}

}  // namespace
