/*
 * Guards the Bosnian catalogue from four sides: its entries are finished, they match the texts in
 * the sources, its language selects the right plural forms, and the running program can switch to
 * it and back. The first test reads the catalogue's XML directly; the next two run Qt's own
 * lupdate and lrelease on files in a temporary folder, so the committed catalogue is never
 * written. The paths and options come from macros set outside this code.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include "l10n/translations.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "ui/player/status_texts.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

struct Message {
    QString source;
    QStringList translations;  // one, or a count's plural forms
    QString type;              // "unfinished", "vanished", "obsolete" or empty when done
    bool numerus = false;
};

// Each message element appends a blank entry, and the elements inside it fill the last one, so the
// order of the file is kept. The numerus flag is taken from the start tag because it decides how
// the translation is read. Broken XML fails the calling test, and the messages read up to there
// are returned.
QList<Message> readMessages(const QString& tsPath) {
    QXmlStreamReader xml(readBytes(tsPath));
    QList<Message> messages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            messages.append(Message{.numerus = xml.attributes().value("numerus") == u"yes"});
        } else if (xml.name() == u"source") {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.last().type = xml.attributes().value("type").toString();
            // A plural translation holds child elements, on which readElementText would raise an
            // error; its texts are collected from the numerusform elements instead.
            if (!messages.last().numerus)
                messages.last().translations = {xml.readElementText()};
        } else if (xml.name() == u"numerusform") {
            messages.last().translations.append(xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Finds markers such as %1, %L1 and %n. Sorting lets a translation put them in another order,
// while repeats are kept, so a marker used twice in the source must appear twice in the
// translation too.
QStringList placeholders(const QString& text) {
    QStringList found;
    for (const auto& match : QRegularExpression("%L?(\\d+|n)").globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

TEST(Translations, EverySourceTextHasAFinishedBosnianTranslation) {
    const auto messages = readMessages(ORVANTA_BOSNIAN_TS_PATH);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(messages.isEmpty());
    for (const auto& message : messages) {
        SCOPED_TRACE(message.source.toStdString());
        EXPECT_EQ(message.type, "");
        // Bosnian counts have three forms: 1, 21 (one); 2-4, 22 (few); 5, 11, 12 (other).
        EXPECT_EQ(message.translations.size(), message.numerus ? 3 : 1);
        for (const QString& translation : message.translations) {
            EXPECT_NE(translation, "");
            EXPECT_EQ(placeholders(translation), placeholders(message.source));
        }
    }
}

TEST(Translations, TheCatalogueHoldsExactlyTheTextsOfTheSources) {
    QTemporaryDir dir;
    const QString refreshed = dir.filePath("orvanta_bs.ts");
    // lupdate rewrites the file it is given, so it works on a copy; a byte that differs afterwards
    // means the catalogue is out of step.
    ASSERT_TRUE(QFile::copy(ORVANTA_BOSNIAN_TS_PATH, refreshed));
    QProcess lupdate;
    lupdate.start(ORVANTA_LUPDATE_PATH,
                  QString(ORVANTA_LUPDATE_OPTIONS).split(' ', Qt::SkipEmptyParts) +
                      QString(ORVANTA_TEXT_SOURCES).split(' ') + QStringList{"-ts", refreshed});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    EXPECT_EQ(readBytes(refreshed), readBytes(ORVANTA_BOSNIAN_TS_PATH))
        << "run: cmake --build BUILD_DIR --target update_translations";
}

// lrelease picks the plural rule by the catalogue's language; an unknown one would give every
// count the same form.
TEST(Translations, TheCataloguesLanguageCountsTheBosnianWay) {
    QXmlStreamReader catalogue(readBytes(ORVANTA_BOSNIAN_TS_PATH));
    // Moves past the prolog to the root element, which carries the language.
    while (catalogue.readNext() != QXmlStreamReader::StartElement) {
    }
    const QString language = catalogue.attributes().value("language").toString();
    QTemporaryDir dir;
    const QString probe = dir.filePath("probe.ts");
    // Only %1 is filled by arg(); %n is no numbered marker and stays in the source text for the
    // lookup below.
    writeBytes(probe, QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="%1" sourcelanguage="en">
<context><name>Probe</name><message numerus="yes"><source>%n thing(s)</source><translation>
<numerusform>one</numerusform><numerusform>few</numerusform><numerusform>other</numerusform>
</translation></message></context>
</TS>
)")
                          .arg(language)
                          .toUtf8());
    QProcess lrelease;
    lrelease.start(ORVANTA_LRELEASE_PATH, {probe, "-qm", dir.filePath("probe.qm")});
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
    QTranslator translator;
    ASSERT_TRUE(translator.load(dir.filePath("probe.qm")));
    // The last digit decides, except that 11, 12 and 14 take the last form: 21 is "one" and 22
    // "few", but 111 ends in 11 and is "other".
    const std::pair<int, const char*> counts[] = {
        {1, "one"},    {2, "few"},  {4, "few"},  {5, "other"},  {11, "other"},  {12, "other"},
        {14, "other"}, {21, "one"}, {22, "few"}, {25, "other"}, {111, "other"}, {0, "other"}};
    for (const auto& [count, form] : counts)
        EXPECT_EQ(translator.translate("Probe", "%n thing(s)", nullptr, count), form) << count;
}

TEST(Translations, UseLanguageSwapsTheTextsAndRefusesOthers) {
    useLanguage("bs");
    // Choosing the same language twice must not leave a second translator behind, or the switch to
    // English below would still show Bosnian.
    useLanguage("bs");
    EXPECT_EQ(statusText(std::nullopt, false), "Spajanje…");
    useLanguage("en");
    EXPECT_EQ(statusText(std::nullopt, false), "Connecting…");
    useLanguage("bs");
    EXPECT_EQ(statusText(std::nullopt, false), "Spajanje…");
    EXPECT_THROW(useLanguage("hr"), std::invalid_argument);
    // English must still work after the refused language. This test has no fixture, so the call
    // also leaves English set for what runs next.
    useLanguage("en");
    EXPECT_EQ(statusText(std::nullopt, false), "Connecting…");
}

}  // namespace
