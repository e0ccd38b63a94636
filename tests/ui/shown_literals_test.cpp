#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTranslator>

#include "catalog/catalog_station.h"
#include "support/files.h"
#include "support/qt_printers.h"
#include "ui/catalog/catalog_results.h"
#include "ui/details/stats_card.h"
#include "ui/player/status_texts.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// The properties of the screens whose value the user reads (or hears, for accessible names), bound
// or declared with their value.
const QRegularExpression kShownBinding(
    R"(^\s*(?:(?:readonly\s+)?property\s+\w+\s+)?)"
    R"((text|title|subtitle|label|help|explanation|subtext|tip|actionText|action|choices|)"
    R"(stationName|currentName|placeholderText|Accessible\.name|Accessible\.description|)"
    R"(ToolTip\.text)\s*:\s*(.*)$)");
// A translated text, with its optional disambiguation and count.
const QRegularExpression kTranslated(R"(qsTr\(\s*"(?:[^"\\]|\\.)*"[^)]*\))");
// A translated text joined to another piece with "+": one text with %1 lets the translation
// order its words.
const QRegularExpression kJoined(
    R"(qsTr\(\s*"(?:[^"\\]|\\.)*"[^)]*\)(?:\.arg\([^)]*\))*\s*\+|\+\s*qsTr\()");
const QRegularExpression kLiteral(R"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')");
// Symbols are shown as they are: a literal without a letter needs no translation.
const QRegularExpression kLetter(R"(\p{L})");

// A binding written over several lines: up to where its brackets close.
QString wholeBinding(const QStringList& lines, qsizetype& at, const QString& first) {
    QString binding = first;
    const auto open = [&] {
        return binding.count('(') + binding.count('[') - binding.count(')') - binding.count(']');
    };
    while (open() > 0 && at + 1 < lines.size())
        binding += '\n' + lines[++at];
    return binding;
}

// "File.qml:LINE: literal" for each literal with a letter that a shown property gets
// untranslated, and "File.qml:LINE: joined" for a translated text joined to another piece.
QStringList textsBypassingTranslation(const QString& fileName, const QString& source) {
    QStringList found;
    const QStringList lines = source.split('\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const auto binding = kShownBinding.match(lines[at]);
        if (!binding.hasMatch())
            continue;
        const qsizetype line = at + 1;
        QString value = wholeBinding(lines, at, binding.captured(2));
        if (value.contains(kJoined))
            found << QStringLiteral("%1:%2: joined").arg(fileName).arg(line);
        value.remove(kTranslated);
        for (const auto& literal : kLiteral.globalMatch(value)) {
            if (literal.captured().contains(kLetter))
                found
                    << QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(literal.captured());
        }
    }
    return found;
}

TEST(ShownLiterals, FindsALiteralThatBypassesTheTranslations) {
    const QString qml = R"(
        Label {
            text: "Orvanta"
            title: qsTr("Settings")
            Accessible.name: modelData + " min"
            readonly property string tip: busy ? qsTr("Wait") : "Ready"
            ToolTip.text: busy ? qsTr("Wait") : 'Ready'
            objectName: "notShown"
            choices: [qsTr("Same as the system"),
                      "English"]
            text: qsTr("Data: ") + domain
            text: qsTr("Delete %1?").arg(name)
            text: size + " · " + "−"
            text: qsTr("%n min", "", count)
        }
    )";
    EXPECT_EQ(textsBypassingTranslation("Probe.qml", qml),
              (QStringList{R"(Probe.qml:3: "Orvanta")", R"(Probe.qml:5: " min")",
                           R"(Probe.qml:6: "Ready")", R"(Probe.qml:7: 'Ready')",
                           R"(Probe.qml:9: "English")", "Probe.qml:11: joined"}));
}

TEST(ShownLiterals, EveryTextOfTheScreensGoesThroughTheTranslations) {
    const QDir folder(ORVANTA_UI_SOURCE_DIR);
    QStringList found;
    QDirIterator screens(folder.path(), {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (screens.hasNext()) {
        const QString path = screens.next();
        found << textsBypassingTranslation(folder.relativeFilePath(path),
                                           QString::fromUtf8(readBytes(path)));
    }
    EXPECT_EQ(found, QStringList{});
}

// Hands every text back in brackets, so that a text the C++ composes shows which of its pieces
// went through the translations.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        return QStringLiteral("⟦%1⟧").arg(QString::fromUtf8(source));
    }
};

class ComposedTexts : public ::testing::Test {
protected:
    void SetUp() override { QCoreApplication::installTranslator(&_marking); }
    void TearDown() override { QCoreApplication::removeTranslator(&_marking); }

    // The " · " parts of `shown` that are neither one translated text, nor a value from outside,
    // nor free of letters.
    static QStringList bypassing(const QString& shown, const QStringList& outside) {
        static const QRegularExpression translated(R"(^⟦[^⟦⟧]*⟧$)");
        QStringList found;
        for (const QString& part : shown.split(QStringLiteral(" · "))) {
            if (!part.contains(translated) && !outside.contains(part) && part.contains(kLetter))
                found << part;
        }
        return found;
    }

private:
    MarkingTranslator _marking;
};

TEST_F(ComposedTexts, TheStatisticsCardTranslatesAllButTheStreamsOwnValues) {
    const QStringList outside{"Radio XY", "Song A", "MP3"};
    const EngineStats stats({.reserveSeconds = 12.5,
                             .reconnects = 2,
                             .silenceSeconds = 1.5,
                             .codec = Codec::mp3,
                             .title = "Song A",
                             .stationName = "Radio XY"});
    for (const double speed : {1.0, 0.98}) {
        const StatsCardText card = statsCardText(stats, speed);
        QStringList shown{card.headline, card.filling.value_or("")};
        for (const auto& [label, value] : card.rows)
            shown << label << value;
        for (const QString& text : shown)
            EXPECT_EQ(bypassing(text, outside), QStringList{}) << text.toStdString();
    }
}

TEST_F(ComposedTexts, TheCatalogSubtitleTranslatesItsWords) {
    const QStringList outside{"BA", "MP3", "pop"};
    for (const bool hls : {false, true}) {
        for (const int bitrate : {0, 128}) {
            const QString subtitle = catalogSubtitle(CatalogStation({.codec = "mp3",
                                                                     .bitrate = bitrate,
                                                                     .country = "BA",
                                                                     .tags = {"pop"},
                                                                     .hls = hls}));
            EXPECT_EQ(bypassing(subtitle, outside), QStringList{}) << subtitle.toStdString();
        }
    }
}

TEST_F(ComposedTexts, TheStatusLineTranslatesEachOfItsParts) {
    const QDateTime now = QDateTime::currentDateTime();
    const EngineStats playing({.reserveSeconds = 20, .connected = true, .started = true});
    for (const QString& status :
         {statusText(std::nullopt, false), statusText(playing, true),
          playerStatus(true, false, playing, false, {}, now.addSecs(300), now),
          playerStatus(true, true, playing, false, {}, {}, now),
          playerStatus(false, false, {}, false, {}, {}, now)})
        EXPECT_EQ(bypassing(status, {}), QStringList{}) << status.toStdString();
}

}  // namespace
