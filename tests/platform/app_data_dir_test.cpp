/*
 * Checks that appDataDir() returns and creates the data folder without changing the application or
 * organisation name.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/app_data_dir.h"

using namespace orvanta;

TEST(AppDataDir, IsTheOrganisationAndApplicationFolderCreatedAndLeavesTheProcessNames) {
    QTemporaryDir home;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Points the data location at a temporary directory, so the folder is not created among the
    // user's real data.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString application = QCoreApplication::applicationName();

    const QString dir = appDataDir();
    EXPECT_EQ(dir, home.path() + "/Orvanta Works/Orvanta");
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_EQ(QCoreApplication::applicationName(), application);
    EXPECT_TRUE(QCoreApplication::organizationName().isEmpty());

    qputenv("XDG_DATA_HOME", previous);
}
