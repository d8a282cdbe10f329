// The column cache of the report grids: a layout comes back as it was
// stored, damaged or foreign files are ignored, other forms' layouts stay.

#include "framework/reports/ReportColumnCache.h"
#include "platform/db/ClientDataSet.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Gives each test an empty cache at the start and removes the file at the end, so that no layout
// passes from one test to the next.
class ColumnCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Test mode moves the standard paths away from the user's own folders, so the file removed
        // below is not a real cache. This and the application name are set before the file's path
        // is asked for.
        QStandardPaths::setTestModeEnabled(true);
        // Test cases run side by side: each process keeps a cache of its own.
        QCoreApplication::setApplicationName(QStringLiteral("reports-%1").arg(QCoreApplication::applicationPid()));
        // Clears what an interrupted run may have left behind. QFile::remove merely returns false
        // if there is no file.
        QFile::remove(ReportColumnCacheFile());
    }
    void TearDown() override { QFile::remove(ReportColumnCacheFile()); }

    // Closes the data set and clears its definitions first, so one object can be given a new
    // layout later. The grouped flag decides whether YearMonth is present, the column that makes a
    // loaded layout count.
    static void grid(TClientDataSet& ds, bool grouped, int nameSize = 20)
    {
        ds.Close();
        ds.FieldDefs().Clear();
        for (const char* name : {"ID", "RcdFlg", "YearMonthNo"})
            ds.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("totalsum"), ftString, 200);
        if (grouped)
            ds.FieldDefs().Add(QStringLiteral("YearMonth"), ftString, 6);
        ds.FieldDefs().Add(QStringLiteral("CustName"), ftString, nameSize);
        ds.FieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
        ds.CreateDataSet();
    }
};

TEST_F(ColumnCache, ALayoutComesBackWithItsTypesAndSizes)
{
    TClientDataSet shown, loaded;
    EXPECT_FALSE(LoadCachedFieldDefs(QStringLiteral("TSalesReport"), loaded)); // no file yet
    grid(shown, true);
    SaveCachedFieldDefs(QStringLiteral("TSalesReport"), shown);
    // The second round reads a file written from a loaded layout, so a size or type that changed
    // on the way through the cache would show there. It also loads into a data set that is already
    // open.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(LoadCachedFieldDefs(QStringLiteral("TSalesReport"), loaded));
        EXPECT_TRUE(loaded.Active());
        EXPECT_TRUE(loaded.IsEmpty());
        ASSERT_EQ(loaded.FieldCount(), shown.FieldCount());
        EXPECT_EQ(loaded.FieldByName("CustName").Size(), 20);
        EXPECT_EQ(loaded.FieldByName("Amount").DataType(), ftCurrency);
        EXPECT_EQ(loaded.FieldByName("Amount").Size(), 0);
        SaveCachedFieldDefs(QStringLiteral("TSalesReport"), loaded);
    }
    EXPECT_FALSE(LoadCachedFieldDefs(QStringLiteral("TOtherReport"), loaded));
}

TEST_F(ColumnCache, OtherFormsStayAndAPlainLayoutDoesNotCount)
{
    TClientDataSet a, b, loaded;
    grid(a, true);
    SaveCachedFieldDefs(QStringLiteral("TFirst"), a);
    grid(b, false);
    SaveCachedFieldDefs(QStringLiteral("TSecond"), b);
    grid(a, true, 40);
    // Saving a form again replaces its own entry: CustName comes back with 40 and not the earlier
    // 20.
    SaveCachedFieldDefs(QStringLiteral("TFirst"), a);
    ASSERT_TRUE(LoadCachedFieldDefs(QStringLiteral("TFirst"), loaded));
    EXPECT_EQ(loaded.FieldByName("CustName").Size(), 40);
    EXPECT_FALSE(LoadCachedFieldDefs(QStringLiteral("TSecond"), loaded)); // no YearMonth: not a grouped report
    EXPECT_TRUE(loaded.FindField(QStringLiteral("CustName")) != nullptr); // rebuilt all the same
}

TEST_F(ColumnCache, ADamagedFileIsIgnoredAndReplaced)
{
    TClientDataSet a, loaded;
    grid(a, true);
    SaveCachedFieldDefs(QStringLiteral("TFirst"), a);
    SaveCachedFieldDefs(QStringLiteral("TSecond"), a);
    QFile file(ReportColumnCacheFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // The changed size is still a plausible number and the extra attribute is still well-formed,
    // so looking at the file's form alone would not catch them. The third change replaces a name
    // the file has to carry.
    const struct {
        QByteArray from, to;
    } damages[] = {{"Size=\"20\"", "Size=\"21\""}, {"<Field0", "<Field0 x=\"1\""}, {"TvqReportFormExtend", "Other"}};
    for (const auto& d : damages) {
        // Starts from the intact text each time, so that every round tests one kind of damage.
        QByteArray changed = text;
        changed.replace(d.from, d.to);
        // If the stored format no longer held the searched text, nothing would be damaged; this
        // stops the test before it judges an intact file.
        ASSERT_NE(changed, text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
        file.close();
        EXPECT_FALSE(LoadCachedFieldDefs(QStringLiteral("TFirst"), loaded)) << d.to.constData();
    }
    // At this point the file still holds the last damaged text. Saving over it starts a new file
    // with only this form in it.
    SaveCachedFieldDefs(QStringLiteral("TFirst"), a);
    EXPECT_TRUE(LoadCachedFieldDefs(QStringLiteral("TFirst"), loaded));
    EXPECT_FALSE(LoadCachedFieldDefs(QStringLiteral("TSecond"), loaded)); // the whole file was replaced
}

} // namespace
