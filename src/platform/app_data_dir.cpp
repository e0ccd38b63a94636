#include "platform/app_data_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

namespace orvanta {

QString appDataDir() {
    // The lookup derives the folder from the application's names; the names of this process
    // (the CLI's, a test program's) stay as they were.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("Orvanta Works");
    QCoreApplication::setApplicationName("Orvanta");
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);

    if (dir.isEmpty())
        throw std::runtime_error("no per-user application data folder");
    if (!QDir().mkpath(dir))
        throw std::runtime_error(QString("cannot create folder %1").arg(dir).toStdString());
    return dir;
}

}  // namespace orvanta
