/*
 * Builds temporary paths from a folder and a new GUID without creating a file; the holder's
 * destructor deletes whatever then stands at its path.
 */
#include "framework/common/TempFiles.h"

#include "platform/core/Guid.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvia {

QString GetTempFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // A runtime folder can be named without existing, and files could not be created in it.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString GetGuidTempFileName() { return GetTempFolder() + newGuidText() + QLatin1Char('1'); }

QString GetTempExcelFileName() { return GetTempFolder() + newGuidText() + QStringLiteral(".xlsx"); }

TTempFile::~TTempFile() { QFile::remove(m_name); }

} // namespace orvia
