#include "modules/messages/core/MessageTempFolder.h"

#include "platform/core/Exceptions.h"

#include <QDir>
#include <QTemporaryDir>

namespace orvia::modules::messages {

QString MessageTempFolder()
{
    // QTemporaryDir makes its folder 0700 and removes it when destroyed, at exit.
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("orvia-attach-XXXXXX")));
    if (!folder.isValid()) throw Exception(QStringLiteral("不能建立附件的临时文件夹：%1").arg(folder.errorString()));
    return folder.path();
}

} // namespace orvia::modules::messages
