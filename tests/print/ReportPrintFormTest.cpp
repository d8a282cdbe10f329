// The report print layout window over an in-memory data set: pages by the
// rows a page, at least 4 rows a page, columns stretched exactly to the
// paper, any number of columns, the head on the first or on every page, the
// settings panel's cancel, money formatted, and no printer.

#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintReportDesignForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A tool that cannot be started or runs past a minute gives an empty string, so a check for
    // expected text fails instead of the test hanging.
    if (!p.waitForFinished(60000)) return {};
    // The PDF's fonts name some ideographs by their radicals (U+2F00 on), which
    // compatibility normalisation maps back; 页 comes as the supplement's U+2EDA.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).replace(QChar(0x2EDA), QChar(0x9875));
}

// Rows of a code, a name, an amount and `extra` more text columns.
void fill(TDataSet& source, int rows, int extra = 0)
{
    source.CreateField(QStringLiteral("Code"), ftString, 10);
    source.CreateField(QStringLiteral("Name"), ftString, 30);
    source.CreateField(QStringLiteral("Amount"), ftFloat);
    for (int c = 0; c < extra; ++c) source.CreateField(QStringLiteral("X%1").arg(c), ftString, 4);
    source.CreateDataSet();
    for (int r = 1; r <= rows; ++r) {
        // The amount is 1234.5 times the row number, so row 1 prints 1,234.50 and row 30 prints
        // 37,035.00.
        std::vector<Variant> row{Variant(QStringLiteral("C%1").arg(r)), Variant(QStringLiteral("项目%1").arg(r)), Variant(1234.5 * r)};
        for (int c = 0; c < extra; ++c) row.emplace_back(QStringLiteral("x"));
        source.AppendRecord(row);
    }
}

struct Printed {
    std::unique_ptr<TDataSet> source = std::make_unique<TDataSet>();
    // The form points to the data set without owning it. Declared second, it is destroyed first,
    // while its source still exists; moving a Printed moves only the two pointers, so the address
    // the form holds stays good.
    std::unique_ptr<TvqPrintReportDesignForm> form = std::make_unique<TReportPrintForm>();
};

Printed laidOut(int rows, int maxRows, int extra = 0, bool headEveryPage = false)
{
    Printed p;
    fill(*p.source, rows, extra);
    p.form->SourceDataSet = p.source.get();
    // SN1 is not a field of the data set but the column titled 序号, so four columns stand before
    // the extra ones. The column and title lists are matched by position and have to grow
    // together.
    QStringList columns{QStringLiteral("SN1"), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Amount")};
    QStringList titles{QStringLiteral("序号"), QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("金额")};
    for (int c = 0; c < extra; ++c) {
        columns << QStringLiteral("X%1").arg(c);
        titles << QStringLiteral("列%1").arg(c);
    }
    p.form->ColumnList = columns.join(u',');
    p.form->TitleList = titles.join(u',');
    p.form->MaxRows = maxRows;
    p.form->HeadEveryPage = headEveryPage;
    p.form->SetHeaderTexts(QStringLiteral("科目汇总表"), QStringLiteral("一公司"), QStringLiteral("2026年12月"), QString(),
                           QStringLiteral("制表人：张三"));
    // Refresh comes last because it lays the pages out from the settings made above.
    p.form->Refresh(0);
    return p;
}

class ReportPrintFormTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both hooks are global to the process, so a test that left one set would change where the
        // next one prints.
        SetPrintToPdf({});
        SetPrinterList({});
    }
    QString printed(TvqPrintReportDesignForm& form)
    {
        // Each job gets its own file, so the text read back cannot be left from an earlier job.
        const QString pdf = m_dir.filePath(QStringLiteral("report%1.pdf").arg(++m_jobs));
        SetPrintToPdf(pdf);
        form.Print();
        return pdfText(pdf);
    }
    QTemporaryDir m_dir;
    int m_jobs = 0;
};

TEST_F(ReportPrintFormTest, PagesFollowTheRowsAPageAndColumnsFillThePaperExactly)
{
    struct Case {
        int rows, maxRows, extra;
        int pages, rowsPerPage;
    };
    // Row counts round up: 41 rows at 20 a page need 3 pages, and 0 rows still print one. Asking
    // for 2 a page is raised to 4, which spreads 10 rows over 3 pages. The last case has 60
    // columns.
    const Case cases[] = {
        {40, 20, 0, 2, 20}, {41, 20, 0, 3, 20}, {0, 20, 0, 1, 20}, {10, 2, 0, 3, 4}, {5, 20, 56, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.maxRows << " a page, " << c.extra + 4 << " columns");
        Printed p = laidOut(c.rows, c.maxRows, c.extra);
        EXPECT_EQ(p.form->PageCount, c.pages);
        EXPECT_EQ(p.form->RowsPerPage, c.rowsPerPage);
        ASSERT_EQ(p.form->ColumnWidths.size(), size_t(c.extra + 4));
        int sum = 0;
        for (int w : p.form->ColumnWidths) sum += w;
        // The widths are whole units, so the remainder of the scaling has to land in some column
        // for the sum to match exactly.
        EXPECT_EQ(sum, p.form->PaperWidth - p.form->LeftMargin - p.form->RightMargin);
        const QString text = printed(*p.form);
        // Finding the last page's number in the PDF shows that printing reached the final page,
        // and the code of the last row that no rows were dropped at the end.
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页/共%1页").arg(c.pages))) << text.toStdString();
        if (c.rows > 0) EXPECT_TRUE(text.contains(QStringLiteral("C%1").arg(c.rows)));
    }
}

TEST_F(ReportPrintFormTest, TheHeadPrintsOnTheFirstOrEveryPageAndMoneyShowsWithThousands)
{
    for (bool every : {false, true}) {
        Printed p = laidOut(30, 10, 0, every);
        const QString text = printed(*p.form);
        // 30 rows at 10 a page make 3 pages, hence 3 titles or 1.
        EXPECT_EQ(text.count(QStringLiteral("科目汇总表")), every ? 3 : 1) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("制表人")), 1) << "the foot on the last page";
        EXPECT_TRUE(text.contains(QStringLiteral("1,234.50")) && text.contains(QStringLiteral("37,035.00"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("金额")) && !text.contains(QStringLiteral("Amount")));
    }
}

TEST_F(ReportPrintFormTest, TheSettingsPanelConfirmsOrPutsTheSettingsBack)
{
    Printed p = laidOut(30, 20);
    auto* spin = p.form->findChild<QSpinBox*>(QStringLiteral("SpinMaxRows"));
    auto* sure = p.form->findChild<QPushButton*>(QStringLiteral("btSure"));
    auto* cancel = p.form->findChild<QPushButton*>(QStringLiteral("btCancel"));
    auto* set = p.form->findChild<QPushButton*>(QStringLiteral("btPrintSet"));
    ASSERT_TRUE(spin && sure && cancel && set);
    EXPECT_FALSE(sure->isEnabled());
    set->click();
    EXPECT_TRUE(p.form->Editing() && sure->isEnabled() && !set->isEnabled());
    spin->setValue(7);
    // A second setting is changed too, so cancel has to restore both and not just the row count.
    p.form->findChild<QComboBox*>(QStringLiteral("TitleState"))->setCurrentIndex(1);
    cancel->click();
    EXPECT_EQ(spin->value(), 20);
    EXPECT_EQ(p.form->findChild<QComboBox*>(QStringLiteral("TitleState"))->currentIndex(), 0);
    EXPECT_EQ(p.form->PageCount, 2);
    set->click();
    spin->setValue(7);
    sure->click();
    EXPECT_FALSE(p.form->Editing());
    // 30 rows at 7 a page make 5 pages; the cancelled 7 had left the count at 2.
    EXPECT_EQ(p.form->PageCount, 5);
    // The toggle shows and hides the panel.
    auto* toggle = p.form->findChild<QPushButton*>(QStringLiteral("btVisible"));
    toggle->click();
    EXPECT_EQ(toggle->text(), QStringLiteral("∧"));
    toggle->click();
    EXPECT_EQ(toggle->text(), QStringLiteral("∨"));
}

TEST_F(ReportPrintFormTest, WithoutAPrinterItSaysSoAndThePagesAreStillBuilt)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope{&boxes};
    // An empty printer list and no PDF target send Print to its no-printer message, which the
    // recording presenter catches instead of opening a box that would wait for a click.
    SetPrinterList([] { return QStringList(); });
    Printed p = laidOut(25, 10);
    p.form->Print();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("打印失败：没有找到可用的打印机！"));
    EXPECT_EQ(p.form->PageCount, 3);
}

TEST_F(ReportPrintFormTest, Screenshot)
{
    Printed p = laidOut(45, 20);
    p.form->setWindowState(Qt::WindowNoState);
    p.form->resize(1100, 800);
    p.form->show();
    p.form->OpenSettings();
    p.form->BuildPreview();
    EXPECT_FALSE(saveScreenshot(p.form.get(), QStringLiteral("print-report-layout")).isEmpty());
}

} // namespace
