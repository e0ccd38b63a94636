// `cmake --install` of the build these tests belong to, into a temporary DESTDIR.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Installs the build into a temporary directory and checks the exact set of files and, with the
// desktop's own validators, the menu entry and the description. A second test needs no install: it
// reads the description in the source tree and compares the screenshots it names with the image
// files there. External programs go through `run`, whose ToolRun joins exit code and output so
// that a failed check can print what the tool said.
struct ToolRun {
    int exitCode;
    QString output;
};

// Standard error is merged into the output, so warnings are seen too. The wait also fails when the
// program cannot be started, so a missing tool gives -1 as well.
ToolRun run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {-1, "did not end"};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// The iterator promises no order, hence the sort; a list compared with the result must be sorted
// too.
QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator found(root, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << QDir(root).relativeFilePath(found.next());
    files.sort();
    return files;
}

TEST(Install, PutsTheProgramsMenuEntryIconAndDescriptionInPlaceAndTheyValidate) {
    QTemporaryDir destDir;
    auto environment = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the prefix, so /usr/bin becomes <destDir>/usr/bin and the
    // real /usr stays untouched.
    environment.insert("DESTDIR", destDir.path());
    const ToolRun install =
        run("cmake", {"--install", ORVANTA_BUILD_DIR, "--prefix", "/usr"}, environment);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const QString prefix = destDir.filePath("usr");
    EXPECT_EQ(filesUnder(prefix), QStringList({
                                      "bin/orvanta",
                                      "bin/orvanta-cli",
                                      "share/applications/works.orvanta.Orvanta.desktop",
                                      "share/icons/hicolor/scalable/apps/works.orvanta.Orvanta.svg",
                                      "share/metainfo/works.orvanta.Orvanta.metainfo.xml",
                                  }));
    EXPECT_TRUE(QFileInfo(prefix + "/bin/orvanta").isExecutable());

    const ToolRun desktop = run("desktop-file-validate",
                                {prefix + "/share/applications/works.orvanta.Orvanta.desktop"});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
    // The validator can print warnings and still exit with 0; none are accepted here.
    EXPECT_EQ(desktop.output, "");
    const ToolRun metainfo = run(
        "appstreamcli",
        {"validate", "--no-net", prefix + "/share/metainfo/works.orvanta.Orvanta.metainfo.xml"});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
}

// A software centre fetches the description's screenshots from the homepage; each must be a
// committed file under data/screenshots of the size the description gives.
TEST(Install, TheDescriptionsScreenshotsAreCommittedAtTheirStatedSize) {
    const QDir data = QFileInfo(ORVANTA_README_PATH).dir().filePath("data");
    QFile metainfo(data.filePath("works.orvanta.Orvanta.metainfo.xml"));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&metainfo);
    int images = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("image"))
            continue;
        // The attributes must be read before readElementText, which moves the reader on to the
        // closing tag.
        const QSize stated(xml.attributes().value("width").toInt(),
                           xml.attributes().value("height").toInt());
        const QString url = xml.readElementText();
        SCOPED_TRACE(url.toStdString());
        ++images;
        EXPECT_TRUE(url.startsWith("https://orvanta.works/screenshots/"));
        // Only the last part of the URL names the file. A missing or unreadable image gives an
        // invalid size, which differs from any stated one.
        EXPECT_EQ(QImageReader(data.filePath("screenshots/" + url.section('/', -1))).size(),
                  stated);
    }
    // A parse error also ends the loop, so without this check a broken file could pass after its
    // first images.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(images, 0);
}

}  // namespace
