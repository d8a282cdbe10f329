// The batch-attachment option read from the user's settings file.

#include "framework/common/AttachmentBatchOption.h"
#include "platform/core/Settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

TEST(AttachmentBatchOption, ReadsTheStoredValueAndIsEmptyWithoutOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvia.ini"));
    Settings::useFile(file);
    EXPECT_EQ(ReadAttachmentBatchOption(), QString());
    {
        // Written as another program run would have left it.
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("AdjunctFileBatch_option/AdjunctFileBatch"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("AdjunctFileBatch_option/Other"), QStringLiteral("2"));
    }
    Settings::useFile(file);
    EXPECT_EQ(ReadAttachmentBatchOption(), QStringLiteral("1"));
    Settings::useFile(dir.filePath(QStringLiteral("none.ini")));
}
