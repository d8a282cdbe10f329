// The preview window every template shows its pages in: the zoom entries,
// page setup changing the template's paper, and "打印" of a static template
// under the permit rule (prints left, the page range, one print record).

#include "tests/print/BillTemplateFixture.h"

#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TPageBetweenDlg.h"
#include "framework/forms/print/TPageSetupDlg.h"
#include "framework/forms/print/TVQPrintPreview.h"
#include "framework/print/TStaticTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::print;
using namespace orvia::testing;

namespace {

class PrintPreviewTest : public BillTemplateTest {
protected:
    void TearDown() override
    {
        TPageSetupDlg::SetRunner({});
        TPageBetweenDlg::SetRunner({});
        TVQPrintPreview::SetWindowRunner({});
        SetPrintToPdf({});
        BillTemplateTest::TearDown();
    }
    // A static template of one caption, shown in the preview.
    std::unique_ptr<TStaticTemplate> statement()
    {
        auto t = std::make_unique<TStaticTemplate>(conn.get());
        auto* caption = new TCellElement(false);
        caption->TextContent = QStringLiteral("统计报表");
        caption->SetBounds({2000, 1000, 9000, 1600});
        t->AddElement(caption);
        return t;
    }
    int records() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199")).toInt(); }
    QTemporaryDir m_pdfDir;
};

TEST_P(PrintPreviewTest, ZoomEntriesAndPageSetupChangeWhatIsShown)
{
    auto t = billTemplate();
    t->OpenData(QStringLiteral("TS0001,TS0002"));
    TVQPrintPreview preview;
    preview.SetTemplate(t.get());
    preview.show();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    auto* widget = preview.findChild<QPrintPreviewWidget*>(QStringLiteral("PrintPreview"));
    auto* zoom = preview.findChild<QComboBox*>(QStringLiteral("cbxZoom"));
    ASSERT_TRUE(widget && zoom);
    widget->updatePreview();
    EXPECT_EQ(widget->pageCount(), 2);
    EXPECT_EQ(preview.Thumbnails()->pageCount(), 2);
    struct Case {
        QString entry;
        QPrintPreviewWidget::ZoomMode mode;
        double factor; // 0: not looked at
    };
    const Case cases[] = {
        {QStringLiteral("适合整页"), QPrintPreviewWidget::FitInView, 0},
        {QStringLiteral("50%"), QPrintPreviewWidget::CustomZoom, 0.5},
        {QStringLiteral("适合页宽"), QPrintPreviewWidget::FitToWidth, 0},
        {QStringLiteral("300%"), QPrintPreviewWidget::CustomZoom, 3.0},
    };
    for (const Case& c : cases) {
        const int index = zoom->findText(c.entry);
        ASSERT_GE(index, 0) << c.entry.toStdString();
        preview.ApplyZoom(index);
        EXPECT_EQ(widget->zoomMode(), c.mode) << c.entry.toStdString();
        if (c.factor > 0) EXPECT_DOUBLE_EQ(widget->zoomFactor(), c.factor) << c.entry.toStdString();
    }
    // Page setup: OK gives the template the dialog's paper and orientation; cancel nothing.
    TPageSetupDlg::SetRunner([](TPageSetupDlg& dlg) {
        dlg.LandscapeButton()->setChecked(true);
        return int(QDialog::Rejected);
    });
    const int width = t->PaperWidth;
    preview.findChild<QPushButton*>(QStringLiteral("btnPageSetup"))->click();
    EXPECT_EQ(t->PaperWidth, width);
    EXPECT_EQ(t->Orientation, 0);
    TPageSetupDlg::SetRunner([](TPageSetupDlg& dlg) {
        dlg.LandscapeButton()->setChecked(true);
        return int(QDialog::Accepted);
    });
    preview.findChild<QPushButton*>(QStringLiteral("btnPageSetup"))->click();
    EXPECT_EQ(t->Orientation, 1);
    EXPECT_GT(t->PaperWidth, t->PaperHeight);
    EXPECT_EQ(preview.Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_P(PrintPreviewTest, AStaticTemplatePrintsWhilePrintsAreLeftOnTheChosenPagesAndIsRecordedOnce)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope{&boxes};
    auto t = statement();
    TVQPrintPreview preview;
    preview.Connection = conn.get();
    preview.BlKindNo = QStringLiteral("RPT");
    preview.SetTemplate(t.get());
    auto* print = preview.findChild<QPushButton*>(QStringLiteral("btnPrint"));
    const QString pdf = m_pdfDir.filePath(QStringLiteral("statement.pdf"));
    SetPrintToPdf(pdf);
    int offered = 0;
    bool accept = false;
    TPageBetweenDlg::SetRunner([&](TPageBetweenDlg&) {
        ++offered;
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });

    // No prints left: said so, nothing asked or written.
    preview.RemainingPrints = 0;
    print->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您的打印许可已经用完!"));
    EXPECT_EQ(offered, 0);
    // A cancelled page range writes nothing.
    preview.RemainingPrints = 2;
    print->click();
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(preview.RemainingPrints, 2);
    // Printed: one print fewer, one record with the empty number and the time handed over.
    accept = true;
    preview.PrintTime = DateTime::fromDate(2026, 12, 30);
    print->click();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("统计报表")));
    EXPECT_EQ(preview.RemainingPrints, 1);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(BlNo, '') || '|' || PrintTime FROM TAF199")).toString(),
              QStringLiteral("|2026-12-30 00:00:00"));

    // A bill number printed once is refused until a permit is granted.
    preview.BlNos = QStringLiteral("R1");
    direct(QStringLiteral("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES ('RPT', 'R1', 0)"));
    boxes.requests.clear();
    print->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据R1已经被限制。\n请获得打印许可后，再打印。"));
    EXPECT_EQ(records(), 1);

    // Granted again, the job cannot be written: said so, and the permit, the
    // records and the prints left stay as they were.
    direct(QStringLiteral("UPDATE TAF198 SET AdmissMark = 1 WHERE BlNo = 'R1'"));
    SetPrintToPdf(m_pdfDir.filePath(QStringLiteral("no-such-folder/statement.pdf")));
    const int left = preview.RemainingPrints;
    boxes.requests.clear();
    print->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("打印机无法打印，单据未打印。"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdmissMark FROM TAF198 WHERE BlNo = 'R1'")).toInt(), 1);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(preview.RemainingPrints, left);
}

TEST_P(PrintPreviewTest, ATemplatePreviewsInTheWindowAndPrintsAllPagesWithoutIt)
{
    auto t = billTemplate();
    t->OpenData(QStringLiteral("TS0001,TS0002"));
    const QString pdf = m_pdfDir.filePath(QStringLiteral("all.pdf"));
    SetPrintToPdf(pdf);
    // Print(): every page, no window, no permit rule, nothing recorded.
    t->Print();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("TS0001")) && text.contains(QStringLiteral("TS0002"))) << text.toStdString();
    EXPECT_EQ(records(), 0);
    // Preview(): the window gets the template's permit data and gives back the prints left.
    auto s = statement();
    s->PrintsLeft = 1;
    s->SetPermitInfo(QStringLiteral("RPT"), QString(), QStringLiteral("0001"), DateTime::fromDate(2026, 12, 30).serial());
    TPageBetweenDlg::SetRunner([](TPageBetweenDlg&) { return int(QDialog::Accepted); });
    int shown = 0;
    TVQPrintPreview::SetWindowRunner([&](TVQPrintPreview& window) {
        ++shown;
        window.Connection = conn.get();
        EXPECT_EQ(window.Template(), s.get());
        EXPECT_EQ(window.RemainingPrints, 1);
        window.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        return int(QDialog::Accepted);
    });
    s->Preview();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(s->PrintsLeft, 0);
    EXPECT_EQ(records(), 1);
}

TEST_P(PrintPreviewTest, Screenshot)
{
    auto t = billTemplate();
    t->OpenData(QStringLiteral("TS0001,TS0002"));
    TVQPrintPreview preview;
    preview.SetTemplate(t.get());
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1100, 800);
    preview.show();
    preview.Redraw();
    EXPECT_FALSE(saveScreenshot(&preview, QStringLiteral("print-preview")).isEmpty());
}

ORVIA_BOTH_BACKENDS(PrintPreviewTest);

} // namespace
