/*
 * Turns a widget into a PNG file: the name is checked, the folder is made, the widget is shown if
 * it was hidden, and its picture is grabbed and written.
 */
#include "platform/ui/Screenshot.h"

#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace orvia {

QString screensDirectory()
{
    const QByteArray env = qgetenv("ORVIA_SCREENS_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral(ORVIA_SCREENS_DIR);
}

QString saveScreenshot(QWidget* widget, const QString& name)
{
    // A bare file name only: the picture stays inside the screens folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        throw Exception(QStringLiteral("截图文件名无效: %1").arg(name));
    const QString dir = screensDirectory();
    if (!QDir().mkpath(dir))
        throw Exception(QStringLiteral("无法建立截图目录: %1").arg(dir));
    if (!widget->isVisible())
        widget->show();
    // Lets waiting show, layout and paint events run first, so that a widget shown just above is
    // grabbed as it finally lies.
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(name.endsWith(QLatin1String(".png")) ? name : name + ".png");
    if (!widget->grab().save(path, "PNG"))
        throw Exception(QStringLiteral("无法保存截图: %1").arg(path));
    return path;
}

} // namespace orvia
