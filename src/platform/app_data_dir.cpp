#include "platform/app_data_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace orvanta {

QString appDataDir() {
    QCoreApplication::setOrganizationName("Orvanta Works");
    QCoreApplication::setApplicationName("Orvanta");
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

}  // namespace orvanta
