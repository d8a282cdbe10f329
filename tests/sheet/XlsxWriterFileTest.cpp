// An .xlsx export takes the place of an older file only when it is whole: a
// refused sheet name or a writer dropped half-way leaves the old file as it
// was and no scratch file beside it.
#include "platform/sheet/SheetError.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(XlsxWriterFile, AFailedExportKeepsTheOldFileAndAWholeOneReplacesIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("路径.xlsx"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    EXPECT_THROW(
        {
            TXlsxWriter book(file);
            book.AddSheet(QStringLiteral("行"));
            book.WriteText(0, 0, QStringLiteral("一"));
            book.AddSheet(QStringLiteral("a[b]"));
        },
        ESheetError);
    {
        TXlsxWriter dropped(file);
        dropped.AddSheet();
        dropped.WriteText(0, 0, QStringLiteral("半"));
    }
    EXPECT_EQ(contents(file), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("路径.xlsx")});

    TXlsxWriter book(file);
    book.AddSheet();
    book.WriteText(0, 0, QStringLiteral("新"));
    book.Close();
    EXPECT_TRUE(contents(file).startsWith("PK"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("路径.xlsx")});
}

} // namespace
