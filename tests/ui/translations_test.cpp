#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "l10n/translations.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "ui/status_texts.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

struct Message {
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty when done
};

QList<Message> readMessages(const QString& tsPath) {
    QXmlStreamReader xml(readBytes(tsPath));
    QList<Message> messages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            messages.append(Message{});
        } else if (xml.name() == u"source") {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.last().type = xml.attributes().value("type").toString();
            messages.last().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

QStringList placeholders(const QString& text) {
    QStringList found;
    for (const auto& match : QRegularExpression("%\\d+").globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

TEST(Translations, EverySourceTextHasAFinishedBosnianTranslation) {
    const auto messages = readMessages(ORVANTA_BOSNIAN_TS_PATH);
    ASSERT_FALSE(messages.isEmpty());
    for (const auto& message : messages) {
        SCOPED_TRACE(message.source.toStdString());
        EXPECT_EQ(message.type, "");
        EXPECT_NE(message.translation, "");
        EXPECT_EQ(placeholders(message.translation), placeholders(message.source));
    }
}

TEST(Translations, TheCatalogueHoldsExactlyTheTextsOfTheSources) {
    QTemporaryDir dir;
    const QString refreshed = dir.filePath("orvanta_bs.ts");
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

TEST(Translations, UseLanguageSwapsTheTextsAndRefusesOthers) {
    useLanguage("bs");
    useLanguage("bs");
    EXPECT_EQ(statusText(std::nullopt, false), "Spajanje…");
    useLanguage("en");
    EXPECT_EQ(statusText(std::nullopt, false), "Connecting…");
    useLanguage("bs");
    EXPECT_EQ(statusText(std::nullopt, false), "Spajanje…");
    EXPECT_THROW(useLanguage("hr"), std::invalid_argument);
    useLanguage("en");
    EXPECT_EQ(statusText(std::nullopt, false), "Connecting…");
}

}  // namespace
