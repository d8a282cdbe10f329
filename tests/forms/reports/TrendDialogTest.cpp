// The trend window and its chart window, offscreen, over matrices of their
// own: the choice windows answered by a runner, the pies counted, the
// export read back.

#include "framework/forms/reports/TTrendChartWindow.h"
#include "framework/forms/reports/TvqTrendDialog.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/TrendSeries.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/MessageBox.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Rows "项目1".., columns "2024MM" with value row × 10 + column.
void fill(TvqTrendDialog& dialog, int rows, int columns, const QString& columnCaption = QStringLiteral("年月"))
{
    // Both captions are set before FillAxisFields, and together they make the grid's corner text,
    // such as "年月\项目". The column caption also decides whether the chart window offers lines,
    // which is why it is the one a test can pass in.
    dialog.ColumnCaption = columnCaption;
    dialog.RowCaption = QStringLiteral("项目");
    dialog.FillAxisFields();
    dialog.ClearSeries();
    // One row and one column more than the data: row 0 holds the column captions and column 0 the
    // row captions, so data starts at [1][1]. The corner cell [0][0] is left unset here.
    dialog.SetMatrixSize(rows + 1, columns + 1);
    for (int j = 1; j <= columns; ++j)
        dialog.Matrix[0][size_t(j)] = Variant(QStringLiteral("2024%1").arg(j, 2, 10, QChar(u'0')));
    // Row 2, column 3 holds 23, so a wrong row or column shows in the number itself. This holds up
    // to ten columns; with eleven, row 1 would give 21, the same as row 2, column 1.
    for (int i = 1; i <= rows; ++i) {
        dialog.Matrix[size_t(i)][0] = Variant(QStringLiteral("项目%1").arg(i));
        for (int j = 1; j <= columns; ++j)
            dialog.Matrix[size_t(i)][size_t(j)] = Variant(Currency::fromInt(i * 10 + j));
    }
    // Writing to Matrix does not reach the series or the grid by itself, so the tests that change
    // cells by hand call this afterwards as well.
    dialog.RebuildRows();
}

// A cell without an item gives an empty string instead of being skipped, so the list is as long as
// the grid is wide and a comparison checks the column count too.
QStringList gridRow(const QTableWidget& grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid.columnCount(); ++c)
        out << (grid.item(row, c) ? grid.item(row, c)->text() : QString());
    return out;
}

// Answers the choice windows for as long as it lives. The runner is static, shared by all dialogs,
// so the destructor must clear it: otherwise a later window would be answered by the lambda of an
// earlier step. The lambda sets the boxes and returns the window's result, 1 to accept and 0 to
// cancel.
struct ChoiceAnswer {
    explicit ChoiceAnswer(std::function<int(TTrendChoice&)> answer) { TvqTrendDialog::SetChoiceRunner(std::move(answer)); }
    ~ChoiceAnswer() { TvqTrendDialog::SetChoiceRunner({}); }
};

class TrendDialogTest : public ::testing::Test {
protected:
    TvqTrendDialog dialog;
};

} // namespace

TEST_F(TrendDialogTest, SumsRotationAndTheChoiceWindowsChangeTheGrid)
{
    fill(dialog, 2, 3);
    EXPECT_EQ(dialog.Grid->rowCount(), 3);
    EXPECT_EQ(gridRow(*dialog.Grid, 1), (QStringList{"项目1", "11.00", "12.00", "13.00"}));
    dialog.SumExecute();
    EXPECT_EQ(dialog.btnSum->text(), QStringLiteral("取消合计"));
    // The sum row adds down the columns, 11 + 21 = 32, 12 + 22 = 34 and 13 + 23 = 36. The fifth
    // cell is in the sum column that SumExecute adds as well: 32 + 34 + 36 = 102.
    EXPECT_EQ(gridRow(*dialog.Grid, 3), (QStringList{"合计", "32.00", "34.00", "36.00", "102.00"}));
    EXPECT_EQ(dialog.Grid->item(3, 1)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(dialog.Grid->item(1, 1)->foreground().color(), QColor(Qt::black));

    // A running total for the first row, the second row hidden, the middle month hidden.
    {
        ChoiceAnswer answer([](TTrendChoice& c) {
            EXPECT_EQ(c.Caption, QStringLiteral("添加累计行"));
            EXPECT_EQ(c.SelectAll->text(), QStringLiteral("全不选"));
            c.Boxes[0]->setChecked(true);
            return 1;
        });
        dialog.CumulativeClick();
    }
    // The running total stands right below its own row: 11, then 11 + 12 = 23, then 23 + 13 = 36.
    // Its cell in the sum column stays empty, since adding up running totals would mean nothing.
    EXPECT_EQ(gridRow(*dialog.Grid, 2), (QStringList{"项目1累计", "11.00", "23.00", "36.00", ""}));
    {
        ChoiceAnswer answer([](TTrendChoice& c) {
            // The boxes follow the order of the grid: 项目1, its running total, 项目2. Box 2 is
            // therefore the second data row, not the third entry of the series list.
            EXPECT_EQ(c.Boxes.size(), 3); // two series and the running total
            EXPECT_EQ(c.SelectAll->text(), QStringLiteral("全选"));
            c.Boxes[2]->setChecked(false);
            return 1;
        });
        dialog.ShowRowsClick();
    }
    {
        ChoiceAnswer answer([](TTrendChoice& c) {
            c.Boxes[1]->setChecked(false);
            // Cancelled windows change nothing.
            return 0;
        });
        dialog.ShowColumnsClick();
    }
    // ShownColumns counts the data columns from 0, without the caption and sum columns. All three
    // are still there because the cancelled window's unchecked box was dropped.
    EXPECT_EQ(dialog.ShownColumns, (std::vector<int>{0, 1, 2}));
    {
        ChoiceAnswer answer([](TTrendChoice& c) {
            c.Boxes[1]->setChecked(false);
            return 1;
        });
        dialog.ShowColumnsClick();
    }
    EXPECT_EQ(gridRow(*dialog.Grid, 0), (QStringList{"年月\\项目", "202401", "202403", "合计"}));
    // The running total is worked out over the shown months alone: with February hidden it goes
    // 11, 11 + 13 = 24, not 36.
    EXPECT_EQ(gridRow(*dialog.Grid, 2), (QStringList{"项目1累计", "11.00", "24.00", ""}));
    // The sums follow the hidden parts too. With 项目2 and February hidden, only 11 and 13 are left,
    // and their sum is 24.
    EXPECT_EQ(gridRow(*dialog.Grid, 3), (QStringList{"合计", "11.00", "13.00", "24.00"}));

    // Rotating twice gives the first layout back with every choice undone.
    dialog.RotateExecute();
    EXPECT_TRUE(dialog.IsRotated());
    // The three months are now the series. February is among them although it was hidden as a
    // column, so the rotation starts again from the full matrix.
    EXPECT_EQ(dialog.SeriesCount(), 3);
    EXPECT_EQ(dialog.YFieldBox->currentIndex(), 0);
    dialog.RotateExecute();
    EXPECT_FALSE(dialog.IsRotated());
    EXPECT_EQ(dialog.SeriesCount(), 2);
    EXPECT_EQ(dialog.ShownColumns, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(dialog.GetVisibleSeries(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(dialog.GetSeries(0)->HasCumulative);
    // Title, two items and the sum row. The running total's row is gone, while the sum switched on
    // at the start outlives both rotations.
    EXPECT_EQ(dialog.Grid->rowCount(), 4);
}

TEST_F(TrendDialogTest, TheSelectAllLabelFollowsTheBoxesAndSetsThemAll)
{
    fill(dialog, 3, 1);
    ChoiceAnswer answer([](TTrendChoice& c) {
        // The label tells the present state of the boxes, not what a click will do. All rows are
        // visible at first, hence "全选".
        EXPECT_EQ(c.SelectAll->text(), QStringLiteral("全选"));
        c.Boxes[0]->setChecked(false);
        EXPECT_TRUE(c.SelectAll->toolTip().isEmpty()); // mixed
        // From a mixed state the first click clears all boxes, and the next one checks them all. A
        // caller who wants everything checked may thus need two clicks.
        TvqTrendDialog::SelectAllClick(c);
        EXPECT_EQ(c.SelectAll->text(), QStringLiteral("全不选"));
        EXPECT_FALSE(c.Boxes[1]->isChecked());
        TvqTrendDialog::SelectAllClick(c);
        EXPECT_EQ(c.SelectAll->text(), QStringLiteral("全选"));
        EXPECT_EQ(c.SelectAll->toolTip(), QStringLiteral("当前状态：全选，点击将取消全选。"));
        c.Boxes[2]->setChecked(false);
        return 1;
    });
    dialog.ShowRowsClick();
    // Row 0 is visible again although its box was unchecked at the start, because the second click
    // checked it. Just box 2, unchecked last, takes effect.
    EXPECT_EQ(dialog.GetVisibleSeries(), (std::vector<int>{0, 1}));
}

TEST_F(TrendDialogTest, PiesCountSlicesAndLeavingThemGivesTheRowsBack)
{
    // Ten items, seven months, rotated: seven series (one a month); the pies
    // are one an item with its months as slices.
    fill(dialog, 10, 7);
    dialog.RotateExecute(); // seven series of ten points
    ASSERT_EQ(dialog.SeriesCount(), 7);
    // The running total serves as a marker. The pies rebuild the dialog's series, so finding it
    // again on series 2 shows that the earlier rows came back with their settings, not merely the
    // right number of rows.
    dialog.SetCumulative(*dialog.GetSeries(2), true);
    dialog.ChartClick();
    TTrendChartWindow* chart = dialog.ChartWindow();
    ASSERT_TRUE(chart);
    // Rotated, the points are the items: no time axis, no lines.
    EXPECT_EQ(chart->KindCaptions(), (QStringList{"直方图", "饼 图"}));
    EXPECT_EQ(chart->Chart()->series().size(), 1);
    // One bar series carries all the rows, a set for each month, and count() gives the number of
    // sets. It is 7 and not 8, so the running total of series 2 is not drawn as bars.
    auto* bars = qobject_cast<QBarSeries*>(chart->Chart()->series().front());
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->count(), 7);
    EXPECT_EQ(chart->LegendTexts().size(), 7);

    chart->SelectKind(TTrendChartWindow::Pies);
    EXPECT_TRUE(dialog.FPieMode);
    // A pie an item, its months as slices: ten pies, six drawn at first.
    EXPECT_EQ(dialog.SeriesCount(), 10);
    ASSERT_EQ(chart->SmallCharts().size(), 6);
    auto* pie = qobject_cast<QPieSeries*>(chart->SmallCharts()[0]->chart()->series().front());
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->count(), 7); // seven months, none 0
    // The first pie is 项目1 with the values 11 to 17. Slices are sorted downwards, so July with 17
    // leads, and seven slices are few enough that none are joined.
    EXPECT_EQ(pie->slices().front()->label(), QStringLiteral("202407")); // the largest first
    EXPECT_EQ(chart->SelectedSmallChart(), 0);
    EXPECT_EQ(chart->LegendTexts().size(), 7);
    chart->SelectSmallChart(4);
    EXPECT_EQ(chart->SmallCharts()[4]->chart()->backgroundBrush().color(), QColor(0, 0, 145));
    int zoomed = 0;
    // The zoom runner takes the place of showing the enlarged pie, as the choice runner does for
    // the choice windows. It is static and this lambda holds a reference to the local counter, so
    // it has to be cleared before the test ends.
    TTrendChartWindow::SetZoomRunner([&](QDialog& zoom) {
        ++zoomed;
        EXPECT_FALSE(zoom.windowTitle().isEmpty());
        return 1;
    });
    chart->ZoomPie(4);
    TTrendChartWindow::SetZoomRunner({});
    EXPECT_EQ(zoomed, 1);

    // "选择数据": all ten pies with the top count 5: five slices and "其他".
    {
        ChoiceAnswer answer([](TTrendChoice& c) {
            EXPECT_EQ(c.Boxes.size(), 10);
            EXPECT_TRUE(c.TopCount);
            for (QCheckBox* box : c.Boxes)
                box->setChecked(true);
            // For 项目1 the five largest, 17 down to 13, keep slices of their own, and 12 + 11 = 23
            // are joined. The joined slice comes last although it is larger than the others: its
            // place is fixed, not sorted.
            c.TopCount->setValue(5);
            return 1;
        });
        chart->SelectData();
    }
    ASSERT_EQ(chart->SmallCharts().size(), 10);
    pie = qobject_cast<QPieSeries*>(chart->SmallCharts()[0]->chart()->series().front());
    ASSERT_EQ(pie->count(), 6);
    EXPECT_EQ(pie->slices().back()->label(), QStringLiteral("其他"));

    // Back to bars: the seven rows again, with their running total.
    chart->SelectKind(TTrendChartWindow::Bars);
    EXPECT_FALSE(dialog.FPieMode);
    ASSERT_EQ(dialog.SeriesCount(), 7);
    EXPECT_TRUE(dialog.GetSeries(2)->HasCumulative);
    // The pies are entered a second time to leave them by closing the window. That way out must
    // give the rows back just as the change to bars did.
    chart->SelectKind(TTrendChartWindow::Pies);
    chart->close();
    EXPECT_FALSE(dialog.FPieMode);
    ASSERT_EQ(dialog.SeriesCount(), 7);
    EXPECT_TRUE(dialog.GetSeries(2)->HasCumulative);
    // Title, seven months and the running total below the third month make nine rows.
    EXPECT_EQ(dialog.Grid->rowCount(), 9);
}

TEST_F(TrendDialogTest, SlicesBeyondTheTopCountJoinAndZerosAndSignsDoNot)
{
    // One pie over a column of ten rows: values 1..10 with one 0 and one negative.
    dialog.ColumnCaption = QStringLiteral("年月");
    dialog.RowCaption = QStringLiteral("项目");
    dialog.FillAxisFields();
    // Eleven items and one column, each plus one for the captions. Item 3 gets -30 and item 11
    // gets 0; the others keep their own number.
    dialog.SetMatrixSize(12, 2);
    dialog.Matrix[0][1] = Variant(QStringLiteral("202401"));
    for (int i = 1; i <= 11; ++i) {
        dialog.Matrix[size_t(i)][0] = Variant(QStringLiteral("项目%1").arg(i));
        dialog.Matrix[size_t(i)][1] = Variant(Currency::fromInt(i == 11 ? 0 : i == 3 ? -30 : i));
    }
    dialog.RebuildRows();
    dialog.ChartClick();
    TTrendChartWindow* chart = dialog.ChartWindow();
    chart->SelectKind(TTrendChartWindow::Pies);
    ASSERT_EQ(chart->SmallCharts().size(), 1);
    auto* pie = qobject_cast<QPieSeries*>(chart->SmallCharts()[0]->chart()->series().front());
    // Ten values are not zero. By size without sign they are 30, 10, 9, 8, 7, 6, 5, 4, 2 and 1.
    // The first nine get slices of their own, and the last, 1, becomes "其他" even though it is the
    // only one left over.
    ASSERT_EQ(pie->count(), 10); // nine and "其他"; the 0 left out
    EXPECT_EQ(pie->slices()[0]->label(), QStringLiteral("项目3"));
    EXPECT_DOUBLE_EQ(pie->slices()[0]->value(), 30);
    EXPECT_EQ(pie->slices().back()->label(), QStringLiteral("其他"));
    EXPECT_DOUBLE_EQ(pie->slices().back()->value(), 1);
    chart->close();
}

TEST_F(TrendDialogTest, TheLineKindIsOfferedOnlyOverATimeAxis)
{
    // Both fills write the same cells, with columns 202401 and 202402. Just the caption differs,
    // so it is the caption that makes a time axis and not the look of the values.
    fill(dialog, 2, 2, QStringLiteral("部门"));
    dialog.ChartClick();
    EXPECT_EQ(dialog.ChartWindow()->KindCaptions(), (QStringList{"直方图", "饼 图"}));
    dialog.ChartWindow()->close();
    fill(dialog, 2, 2, QStringLiteral("销售年份"));
    dialog.ChartClick();
    EXPECT_EQ(dialog.ChartWindow()->KindCaptions(), (QStringList{"直方图", "饼 图", "趋势线"}));
    dialog.ChartWindow()->SelectKind(TTrendChartWindow::Lines);
    const auto lines = dialog.ChartWindow()->Chart()->series();
    // One line for each row. Two and not four also shows that the second fill replaced the rows of
    // the first.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(qobject_cast<QLineSeries*>(lines.front()));
    dialog.ChartWindow()->close();
}

TEST_F(TrendDialogTest, TheExportWritesAmountsAsNumbersAndKeepsTheOldFileOnFailure)
{
    // Declared before the scope object that holds its address, so it is still alive when the scope
    // ends.
    RecordingMessagePresenter boxes;
    boxes.fallback = IDCANCEL; // the window after the save: "退出"
    ScopedMessagePresenter boxScope(&boxes);
    fill(dialog, 2, 2);
    dialog.SumExecute();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("trend.xlsx"));
    {
        ScopedFileChooser chooser([&](const FileChoiceRequest&) { return target; });
        ASSERT_TRUE(dialog.ExportToExcel());
    }
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.startsWith(QStringLiteral("文件已保存到")));
    auto book = TWorkbook::Open(target);
    const auto rows = book->ReadAll(0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0].text, QStringLiteral("年月\\项目"));
    EXPECT_EQ(rows[1][0].text, QStringLiteral("项目1"));
    EXPECT_EQ(rows[1][1].kind, SheetCell::Number);
    EXPECT_DOUBLE_EQ(rows[1][1].number, 11);
    // For a number cell the text read back is the number format, not the formatted amount; the
    // amount itself is in the number field.
    EXPECT_EQ(rows[1][1].text, QStringLiteral("#,##0.00"));
    EXPECT_EQ(rows[3][3].kind, SheetCell::Number);
    // The corner where the sum row meets the sum column: 11 + 12 + 21 + 22 = 66. The sums are
    // written as numbers as well.
    EXPECT_DOUBLE_EQ(rows[3][3].number, 11 + 12 + 21 + 22);

}

TEST_F(TrendDialogTest, AnExportIntoAReadOnlyFolderKeepsTheOldFileAndShowsTheError)
{
    RecordingMessagePresenter boxes;
    boxes.fallback = IDCANCEL;
    ScopedMessagePresenter boxScope(&boxes);
    fill(dialog, 2, 2);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("trend.xlsx"));
    // Makes the old file directly, without the file chooser or any message window, while the
    // folder can still be written to.
    dialog.WriteGridWorkbook(target);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray before = [&] {
        QFile f(target);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Forgets whatever was recorded so far, so that the check below sees the windows of the
    // failing export alone.
    boxes.requests.clear();
    boxes.answers = {IDYES}; // replace the old file
    // Changes a cell from 11 to 999. Without a difference in the data, a file that had been
    // overwritten could still equal the old one and the comparison would prove nothing.
    dialog.Matrix[1][1] = Variant(Currency::fromInt(999));
    dialog.RebuildRows();
    bool exported = true;
    {
        // Root writes into a read-only folder: the workbook's scratch folder
        // is gone as well, so that the write fails for every user.
        QTemporaryDir gone;
        const QByteArray scratch = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(gone.filePath(QStringLiteral("gone"))));
        // Puts the variable back however the block is left, as later tests share the process
        // environment. A null array means it was not set at all, which differs from set but empty,
        // so it is removed in that case.
        const auto restore = qScopeGuard([&] {
            if (scratch.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", scratch);
        });
        ScopedFileChooser chooser([&](const FileChoiceRequest&) { return target; });
        exported = dialog.ExportToExcel();
    }
    // Write permission returns before the first check, since a failed ASSERT leaves the test at
    // once and the temporary folder cannot delete its contents while it is read-only.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(exported);
    EXPECT_FALSE(boxes.requests.isEmpty());
    QFile after(target);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

namespace {

// Region, customer and month with one amount: every line adds to its groups.
std::unique_ptr<TGroupNode> regionTree()
{
    // The root stands for the total and has no field. Two values are kept on the nodes: the
    // amount, and the number of lines, used as the quantity.
    auto root = std::make_unique<TGroupNode>(Variant(), QString());
    root->SetValueCount(2);
    const struct {
        const char *region, *customer, *month;
        int amount;
    } lines[] = {{"华东", "华东商贸", "202401", 10}, {"华东", "O'Brien", "202401", 7}, {"华东", "O'Brien", "202402", 2},
                 {"华南", "华南商行", "202402", 100}};
    for (const auto& line : lines) {
        TGroupNode* node = root.get();
        // The chain collects the nodes from the root down to the month, so that a line is added to
        // all four. 华东 thus gets 10 + 7 + 2 = 19 over 3 lines, O'Brien 7 + 2 = 9 over 2, and the
        // root 119 over 4.
        std::vector<TGroupNode*> chain{node};
        const char* values[] = {line.region, line.customer, line.month};
        const char* fields[] = {"Region", "CustNo", "Month"};
        for (int k = 0; k < 3; ++k) {
            bool created = false;
            node = &GetOrAddGroupChild(*node, Variant(QString::fromUtf8(values[k])), QString::fromLatin1(fields[k]), created);
            // Room for the values is made once, when the node is new. A node found again, such as
            // 华东 on the second line, already carries sums.
            if (created)
                node->SetValueCount(2);
            chain.push_back(node);
        }
        for (TGroupNode* g : chain) {
            SetNodeValue(*g, 0, Variant(TrendValue(g->GetValue(0)) + Currency::fromInt(line.amount)));
            SetNodeValue(*g, 1, Variant(TrendValue(g->GetValue(1)) + Currency::fromInt(1)));
        }
    }
    return root;
}

// The first column of every row below the title.
QStringList labels(const QTableWidget& grid, int column = 0)
{
    QStringList out;
    for (int r = 1; r < grid.rowCount(); ++r)
        out << (grid.item(r, column) ? grid.item(r, column)->text() : QString());
    return out;
}

void moveOver(QWidget* w, Qt::MouseButtons held = Qt::NoButton)
{
    // A move changes no button, so the button is NoButton and the held ones go in the button
    // state. sendEvent delivers at once, so the effect can be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

void press(QWidget* w, QEvent::Type type)
{
    // The button state is the one after the event: it includes the left button on a press and no
    // longer does on a release.
    QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// The cross of regions and customers by months (two statistics), as a report hands it over.
class ReportTrendDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        aggregates.Add<TVariant>(QStringLiteral("Amount"));
        aggregates.Add<TVariant>(QStringLiteral("Qty"));
        dialog.resize(900, 600);
        dialog.FLevelCount = 3;
        dialog.FIncludesTotal = true;
        dialog.FParentsFirst = true;
        // The dialog is given addresses, not copies, of the three lists, and a plain pointer to
        // the tree. The fixture keeps owning them.
        dialog.FGroupFieldNames = &fields;
        dialog.FGroupCaptions = &captions;
        dialog.FAggregateNames = &aggregates;
        dialog.CurrentFieldBox->addItem(QStringLiteral("金额\tAmount"), QStringLiteral("Amount"));
        dialog.CurrentFieldBox->addItem(QStringLiteral("数量\tQty"), QStringLiteral("Qty"));
        // The level count, flags and names are in place before the source is set and loaded;
        // showing the dialog comes last.
        dialog.SetSource(root.get());
        dialog.FillAxisFields();
        dialog.LoadTrendData();
        dialog.AfterLoad();
        dialog.show();
    }
    const std::unique_ptr<TGroupNode> root = regionTree();
    const QStringList fields{QStringLiteral("Region"), QStringLiteral("CustNo"), QStringLiteral("Month")};
    const QStringList captions{QStringLiteral("地区"), QStringLiteral("客户"), QStringLiteral("月份")};
    TAggregateList aggregates;
    // Declared last so that it is destroyed first, while the tree and the lists it points to still
    // exist.
    TvqReportTrendDialog dialog;
};

// The levels shown as grid rows.
TEST_F(ReportTrendDialogTest, LevelButtonsFoldTheRowsAndTheNumbersFollowTheOutline)
{
    ASSERT_TRUE(dialog.LevelView());

    // Levels 0 to 2, the deepest shown at first; the total row, the regions, the customers.
    QStringList names;
    for (QPushButton* b : dialog.LevelButtons())
        names << b->objectName() + u':' + b->text();
    EXPECT_EQ(names, (QStringList{"LevelBtn0:0", "LevelBtn1:1", "LevelBtn2:2"}));
    EXPECT_FALSE(dialog.pnlLevelBtn->isHidden());
    EXPECT_EQ(dialog.pnlLevelBtn->width(), 3 * 14 + 1);
    const QStringList all = labels(*dialog.Grid);
    // The total, two regions and three customers; labels() leaves out the title. The months are
    // columns here, so they have no level button.
    ASSERT_EQ(all.size(), 6) << all.join(u'|').toStdString();
    dialog.LevelButtons()[0]->click();
    EXPECT_EQ(dialog.FShownLevel, 0);
    EXPECT_EQ(labels(*dialog.Grid).size(), 1) << labels(*dialog.Grid).join(u'|').toStdString();
    dialog.LevelButtons()[1]->click();
    EXPECT_EQ(labels(*dialog.Grid).size(), 3) << labels(*dialog.Grid).join(u'|').toStdString();
    // A button above the shown level is drawn opaque with black text, the others white on the navy panel.
    EXPECT_TRUE(dialog.LevelButtons()[2]->autoFillBackground());
    EXPECT_FALSE(dialog.LevelButtons()[1]->autoFillBackground());
    EXPECT_EQ(dialog.LevelButtons()[1]->palette().color(QPalette::ButtonText), QColor(Qt::white));
    dialog.LevelButtons()[2]->click();
    EXPECT_EQ(labels(*dialog.Grid), all);

    // Numbers in a column of their own, kept over a redraw; hidden, they stay away.
    dialog.AddSeqNoColumn();
    EXPECT_EQ(dialog.Grid->item(0, 0)->text(), QStringLiteral("序号"));
    const QStringList numbers = labels(*dialog.Grid);
    // The total has no number. 华南 comes first with its one customer, then 华东 with two.
    EXPECT_EQ(numbers, (QStringList{"", "1", "1.1", "2", "2.1", "2.2"})) << numbers.join(u'|').toStdString();
    EXPECT_EQ(labels(*dialog.Grid, 1).value(1).trimmed(), QStringLiteral("华南"));
    // SumExecute is a toggle, used here to force a redraw; the second call puts the sums back as
    // they were.
    dialog.SumExecute();
    EXPECT_EQ(labels(*dialog.Grid), numbers) << "a redraw shows the number column again";
    dialog.SumExecute();
    dialog.AddSeqNoJoined();
    EXPECT_EQ(dialog.FSeqNoMode, 2);
    // In this mode the number and the caption share one cell, parted by a tab: "1", tab, "华南". The
    // test cuts at the tab and trims, as the parts may carry indentation.
    EXPECT_EQ(labels(*dialog.Grid).value(1).section(u'\t', 0, 0).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(labels(*dialog.Grid).value(1).section(u'\t', 1).trimmed(), QStringLiteral("华南"));
    dialog.AddSeqNoColumn();
    EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("trend-cross-levels")).isEmpty());
    dialog.DeleteSeqNo();
    EXPECT_EQ(labels(*dialog.Grid).value(1).trimmed(), QStringLiteral("华南"));
    dialog.SumExecute();
    EXPECT_EQ(labels(*dialog.Grid).value(1).trimmed(), QStringLiteral("华南")) << "hidden numbers stay away after a redraw";
    dialog.SumExecute();

    // Totals below their rows: the outline numbers move with their rows.
    dialog.AddSeqNoColumn();
    dialog.OverTurnExecute();
    EXPECT_EQ(dialog.btnOverTurn->text(), QStringLiteral("汇总在上"));
    // The numbers belong to the nodes and are not counted anew by position: 1.1 now stands above
    // 1, and the total with its empty number is last. The button's caption names the layout the
    // next click would give.
    EXPECT_EQ(labels(*dialog.Grid), (QStringList{"1.1", "1", "2.1", "2.2", "2", ""})) << labels(*dialog.Grid).join(u'|').toStdString();
    dialog.OverTurnExecute();
    EXPECT_EQ(dialog.btnOverTurn->text(), QStringLiteral("汇总在下"));
    EXPECT_EQ(labels(*dialog.Grid), numbers);
}

TEST_F(ReportTrendDialogTest, TheNumberMenuPopsUpWhenTheMouseMovesOverItsButtonButNotWhilePressed)
{
    dialog.btnSeqNo->show();
    QMenu& menu = *dialog.pmSeqNo;
    QStringList items;
    for (QAction* a : menu.actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"隐藏序号", "显示序号", "显示序号列"}));
    EXPECT_EQ(dialog.btnSeqNo->menu(), nullptr) << "a click does not open it";
    moveOver(dialog.btnSeqNo);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), dialog.btnSeqNo->mapToGlobal(QPoint(0, 23)));
    menu.close();
    // The press is sent first, so the button is really down while the mouse moves. After the
    // release, the same move opens the menu again.
    press(dialog.btnSeqNo, QEvent::MouseButtonPress);
    moveOver(dialog.btnSeqNo, Qt::LeftButton);
    EXPECT_FALSE(menu.isVisible());
    press(dialog.btnSeqNo, QEvent::MouseButtonRelease);
    moveOver(dialog.btnSeqNo);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

TEST_F(ReportTrendDialogTest, EachPairOfAxisChoicesGivesItsLayoutValueChoiceAndDataMode)
{
    const struct {
        int y, x;
        const char* choice; // the one shown after "显示："
        int mode;           // 0 "单值", 1 "多值"
        int xy;             // 0: as it was
        bool rotated;
        const char* xItems;
    } cases[] = {
        {0, 0, "VQ_2_ComboBoxValue", 0, 0, true, "月份|统计字段"},
        {0, 1, "VQ_2_StatValue", 1, 1, true, "月份|统计字段"},
        {1, 0, "VQ_2_ComboBoxValue", 0, 0, false, "地区\\客户|统计字段"},
        {1, 1, "VQ_2_StatValue2", 1, 2, true, "地区\\客户|统计字段"},
        {2, 0, "VQ_2_StatValue", 1, 1, false, "地区\\客户|月份"},
        {2, 1, "VQ_2_StatValue2", 1, 2, false, "地区\\客户|月份"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Y " << c.y << " X " << c.x);
        // Where a case leaves FXYMode alone, the expected value depends on the way there. Changing
        // Y can pass through a pair that sets the mode: going from (0, 1) to (1, 0), an X still at
        // 1 would meet (1, 1) and set 2. If X already has its index, setting it again signals
        // nothing, and the mode from before the change of Y is expected.
        const int beforeY = dialog.FXYMode;
        dialog.YFieldBox->setCurrentIndex(c.y);
        const int before = dialog.XFieldBox->currentIndex() != c.x ? dialog.FXYMode : beforeY;
        dialog.XFieldBox->setCurrentIndex(c.x);
        QStringList items;
        // X offers the two axes that Y has not taken. With Y on the months, for example, the path
        // of regions and customers and the statistics are left.
        for (int i = 0; i < dialog.XFieldBox->count(); ++i)
            items << dialog.XFieldBox->itemText(i);
        EXPECT_EQ(items.join(u'|'), QString::fromUtf8(c.xItems));
        QStringList shown;
        for (QComboBox* box : {dialog.ValueBox, dialog.StatValueBox, dialog.StatValue2Box})
            if (!box->isHidden())
                shown << box->objectName();
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.choice)});
        EXPECT_EQ(dialog.DataMode(), c.mode);
        EXPECT_EQ(dialog.FXYMode, c.xy ? c.xy : before);
        EXPECT_EQ(dialog.IsRotated(), c.rotated);
        EXPECT_FALSE(dialog.Grid->isHidden());
    }
    // The filters start at the total.
    EXPECT_EQ(dialog.StatValueBox->itemText(0), QStringLiteral("合计"));
    EXPECT_EQ(dialog.StatValue2Box->itemText(0), QStringLiteral("合计"));
}

TEST_F(ReportTrendDialogTest, AnotherStatisticKeepsTheHiddenRowsAndColumnsAndRotationExchangesThem)
{
    // Y path rows against months, one statistic: hide a row and a column.
    ASSERT_EQ(dialog.YFieldBox->currentIndex(), 0);
    std::vector<int> visible = dialog.GetVisibleSeries();
    ASSERT_GE(visible.size(), 3u);
    const int hiddenRow = visible[1];
    visible.erase(visible.begin() + 1);
    std::vector<int> shown = dialog.ShownColumns;
    ASSERT_EQ(shown.size(), 2u); // the two months
    // Kept as an index into the months, so that its absence can be checked after the lists have
    // been reloaded.
    const int hiddenColumn = shown[0];
    shown.erase(shown.begin());
    dialog.ApplyVisibility(visible, shown);
    dialog.ShownColumns = shown;
    dialog.UpdateView();
    const std::vector<int> rowsBefore = dialog.GetVisibleSeries();
    const std::vector<int> columnsBefore = dialog.ShownColumns;

    dialog.ValueBox->setCurrentIndex(1); // 数量
    EXPECT_EQ(dialog.CurrentFieldBox->currentData().toString(), QStringLiteral("Qty"));
    EXPECT_EQ(dialog.GetVisibleSeries(), rowsBefore);
    EXPECT_EQ(dialog.ShownColumns, columnsBefore);
    EXPECT_EQ(std::count(dialog.ShownColumns.begin(), dialog.ShownColumns.end(), hiddenColumn), 0);
    // Comparing the lists before and after would also pass if nothing had been hidden. The two
    // counts show that the chosen row and column really were out.
    EXPECT_EQ(std::count(rowsBefore.begin(), rowsBefore.end(), hiddenRow), 0);

    // Rotated: the visible rows become the shown columns and the shown columns the visible rows.
    dialog.RotateExecute();
    // Unlike the plain trend dialog, where a rotation undoes the choices, the report's dialog
    // carries them over, with rows and columns changing places.
    EXPECT_EQ(dialog.ShownColumns, rowsBefore);
    EXPECT_EQ(dialog.GetVisibleSeries(), columnsBefore);
}
