/*
 * Checks console pieces that need no database: parsing backup file names, formatting sizes, moving
 * names between the picker's two lists, shortening a path caption and showing a title panel. Each
 * test builds its own values or widgets, so none depends on another's state or order.
 */
#include "app/console/forms/TConsoleRootExForm.h"
#include "app/console/forms/TSelectDlg.h"
#include "app/console/forms/TvqRemoteBrowser.h"
#include "platform/ui/TitlePanel.h"
#include "app/console/forms/TSuiteBackupFileHelper.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace orvia::testing {
namespace {

TEST(BackupFileNames, KindSetTimeAndOrderComeFromTheName)
{
    // The fallback date for names without a valid stamp. Its 17:45 must be dropped: ACC.bak
    // expects midnight of 9 March.
    const QDateTime written(QDate(2024, 3, 9), QTime(17, 45));
    const struct {
        const char* file;
        // As the cases pair them: no prefix gives 1, PLN_ 2, DEL_ 3 and RST_ 4.
        int type;
        const char* suite;
        QDateTime when;
        // The number after the set's name and any date, 1 when absent. Five digits are no date
        // stamp, so DEL_ACC_12345 yields order 12345.
        int order;
    } cases[] = {
        {"ACC.bak", 1, "ACC", QDateTime(QDate(2024, 3, 9), QTime(0, 0)), 1},
        {"RST_ACC_20240105_2.bak", 4, "ACC", QDateTime(QDate(2024, 1, 5), QTime(0, 0)), 2},
        {"MY_SET_2401051230.bak", 1, "MY_SET", QDateTime(QDate(2024, 1, 5), QTime(12, 30)), 1},
        {"PLN_ACC_202401051230.bak", 2, "ACC", QDateTime(QDate(2024, 1, 5), QTime(12, 30)), 1},
        {"DEL_ACC_12345.bak", 3, "ACC", QDateTime(QDate(2024, 3, 9), QTime(0, 0)), 12345},
        {"ACC_240105.bak", 1, "ACC", QDateTime(QDate(2024, 1, 5), QTime(0, 0)), 1},
        {"ACC_20241399.bak", 1, "ACC_20241399", QDateTime(QDate(2024, 3, 9), QTime(0, 0)), 1}, // no date: part of the name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const BackupFileName n = ParseBackupFileName(QString::fromLatin1(c.file), written);
        EXPECT_TRUE(n.ok);
        EXPECT_EQ(n.backupType, c.type);
        EXPECT_EQ(n.suiteName, QString::fromLatin1(c.suite));
        EXPECT_EQ(n.backupDate, c.when);
        EXPECT_EQ(n.backupOrder, c.order);
    }
    // Taking off the prefix and the stamp leaves an empty set name, which must be refused.
    EXPECT_FALSE(ParseBackupFileName(QStringLiteral("PLN_202401051230.bak"), written).ok) << "nothing left for the set's name";
}

TEST(BackupFileNames, SizesReadInTheirUnit)
{
    // A unit starts one byte past its power of 1024: 1073741824 still reads as 1024.00 MB, and one
    // more byte gives 1.00 GB. Zero shows as 1 KB.
    const std::pair<qint64, const char*> cases[] = {{0, "1 KB"},          {1024, "1 KB"},          {1025, "1.00 KB"},
                                                    {1048577, "1.00 MB"}, {1073741824, "1024.00 MB"}, {1073741825, "1.00 GB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatFileSize(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(SelectDlg, MovedNamesGoToTheEndBottomUpAndStayMarked)
{
    TSelectDlg d;
    // B is already chosen, so the candidates are A, C and D, and D sits at index 2.
    d.FillLists(QStringLiteral("B"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    ASSERT_EQ(d.lbUnselect->count(), 3);
    d.lbUnselect->item(0)->setSelected(true); // A
    d.lbUnselect->item(2)->setSelected(true); // D
    d.actRight();
    QStringList chosen, marked;
    for (int i = 0; i < d.lbSelected->count(); ++i) {
        chosen << d.lbSelected->item(i)->text();
        if (d.lbSelected->item(i)->isSelected()) marked << d.lbSelected->item(i)->text();
    }
    // D, the lower of the marked rows, is appended before A, behind the B already there.
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("A")}));
    EXPECT_EQ(marked, (QStringList{QStringLiteral("D"), QStringLiteral("A")}));
    // Nothing marked: the first candidate moves.
    d.lbUnselect->clearSelection();
    d.actRight();
    EXPECT_EQ(d.lbUnselect->count(), 0);
    d.btnOkClick();
    EXPECT_EQ(d.SelectedText, u"B,D,A,C");
}

TEST(RemoteBrowser, ALongPathLosesItsMiddleFoldersButKeepsTheLast)
{
    TvqRemoteBrowser browser; // no service: empty lists
    browser.lblPath->resize(230, 20);
    const QString path = QStringLiteral("B:\\Backups\\Year2024\\January\\Accounting\\Planned\\LastFolder\\");
    const QString shown = browser.ShortenPathCaption(path);
    EXPECT_TRUE(shown.contains(QStringLiteral("...\\"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("LastFolder\\"))) << shown.toStdString();
    EXPECT_EQ(browser.ShortenPathCaption(QStringLiteral("B:\\x\\")), QStringLiteral(" 选择路径：B:\\x\\")) << "short enough as it is";
}

TEST(ConsoleRootForm, TheTitlePanelStandsOnlyOnAFramedWindow)
{
    TConsoleRootExForm framed;
    framed.Initialize();
    // A child's isVisible() is true only once its window is shown, so show() comes before the
    // check.
    framed.show();
    EXPECT_EQ(framed.FrameWidth(), 2);
    EXPECT_TRUE(framed.TitlePanel()->isVisible());
    TConsoleRootExForm bare;
    // Set before show(), because changing the flags of a shown widget hides it.
    bare.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    bare.Initialize();
    bare.show();
    EXPECT_EQ(bare.FrameWidth(), 0);
    EXPECT_FALSE(bare.TitlePanel()->isVisible());
}

} // namespace
} // namespace orvia::testing
