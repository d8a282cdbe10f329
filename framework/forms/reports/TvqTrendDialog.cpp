/*
 * Shows a matrix of figures as a grid of series, which the user can rotate, sum, accumulate,
 * filter by row or column, export and chart. The hidden CircCheckBox holds the rotation state, and
 * the two axis boxes mirror it; a change of that state drops the series and rebuilds them, then
 * the value range, then the view. FillValueGrid turns the series into m_grid, and both the grid
 * widget and the exported workbook are written from it. The three choice buttons share one way of
 * building and running a window of check boxes, and apply its result only when it is accepted.
 */
#include "framework/forms/reports/TvqTrendDialog.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TTrendChartWindow.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

namespace {

// One runner shared by every dialog of this class, empty until SetChoiceRunner fills it. As a
// function-local static it is constructed at first use, so it does not depend on the
// initialisation order of other files.
std::function<int(TTrendChoice&)>& choiceRunner()
{
    static std::function<int(TTrendChoice&)> runner;
    return runner;
}

const QColor FixedColour(239, 239, 239);

QPushButton* rowButton(QWidget* parent, QHBoxLayout* row, const QString& name, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // An empty hint leaves the button without a tooltip. The button belongs to the parent passed
    // in, not to the row layout.
    if (!hint.isEmpty())
        b->setToolTip(hint);
    row->addWidget(b);
    return b;
}

// A label that reacts to a click (the select-all label).
class TClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // May stay empty, in which case a click does nothing. A plain callback also spares the class a
    // signal of its own.
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (OnClick && event->button() == Qt::LeftButton)
            OnClick();
    }
};

} // namespace

// Builds the widgets first and connects them afterwards, so the initial settings made here run
// none of the handlers. The axis boxes stay empty until FillAxisFields is called.
TvqTrendDialog::TvqTrendDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TvqTrendDialog"));
    setCaption(QStringLiteral("趋势查看"));
    resize(750, 545);
    btnCancel()->setText(QStringLiteral("关闭"));

    // The axis choices and rotation at the bottom.
    QHBoxLayout* bottom = qobject_cast<QHBoxLayout*>(panButton()->layout());
    // Counts the insert position up from 0, which puts the labels and boxes in call order ahead of
    // the widgets the button panel already holds.
    int at = 0;
    const auto insert = [&](QWidget* w) { bottom->insertWidget(at++, w); };
    insert(new QLabel(QStringLiteral("行(Y)："), panButton()));
    YFieldBox = new QComboBox(panButton());
    YFieldBox->setObjectName(QStringLiteral("VQ_2_ComboBoxYField"));
    insert(YFieldBox);
    insert(new QLabel(QStringLiteral("列(X)："), panButton()));
    XFieldBox = new QComboBox(panButton());
    XFieldBox->setObjectName(QStringLiteral("VQ_2_ComboBoxXField"));
    insert(XFieldBox);
    Label1 = new QLabel(QStringLiteral("显示："), panButton());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    insert(Label1);
    ValueBox = new QComboBox(panButton());
    ValueBox->setObjectName(QStringLiteral("VQ_2_ComboBoxValue"));
    ValueBox->hide();
    insert(ValueBox);
    btnCirc = AddButton(QStringLiteral("VQ_2_btnCirc"), QStringLiteral("旋转"));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    PanelTop = new QWidget(ClientArea());
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* top = new QHBoxLayout(PanelTop);
    NodeTree = new QTreeWidget(PanelTop);
    NodeTree->setObjectName(QStringLiteral("NodeTree"));
    NodeTree->hide();
    top->addWidget(NodeTree);
    RgpDataMode = new QButtonGroup(PanelTop);
    // The ids follow the caption order, 0 for single value and 1 for multiple values; DataMode
    // returns them and SetDataMode takes them.
    int id = 0;
    for (const QString& caption : {QStringLiteral("单值"), QStringLiteral("多值")}) {
        auto* button = new QRadioButton(caption, PanelTop);
        RgpDataMode->addButton(button, id++);
        top->addWidget(button);
    }
    RgpDataMode->button(0)->setChecked(true);
    CurrentFieldBox = new QComboBox(PanelTop);
    CurrentFieldBox->setObjectName(QStringLiteral("CurrentFieldBox"));
    top->addWidget(CurrentFieldBox);
    // The whole top panel starts hidden, so the mode buttons still carry the data mode although
    // the user does not see them.
    PanelTop->hide();
    layout->addWidget(PanelTop);

    PanelContr = new QWidget(ClientArea());
    PanelContr->setObjectName(QStringLiteral("PanelContr"));
    auto* row = new QHBoxLayout(PanelContr);
    row->setContentsMargins(4, 2, 4, 2);
    Panel2 = new QWidget(PanelContr);
    Panel2->setObjectName(QStringLiteral("VQ_2_Panel2"));
    Panel2->hide();
    row->addWidget(Panel2);
    CircCheckBox = new QCheckBox(QStringLiteral("旋转"), PanelContr);
    CircCheckBox->setObjectName(QStringLiteral("CircCheckBox"));
    // Hidden but in use: its checked state is what IsRotated reports, and its toggled signal
    // starts the rebuild.
    CircCheckBox->hide();
    row->addWidget(CircCheckBox);
    row->addStretch(1);
    btnSum = rowButton(PanelContr, row, QStringLiteral("VQ_2_btnSum"), QStringLiteral("合计"));
    BitBtnAdd = rowButton(PanelContr, row, QStringLiteral("BitBtnAdd"), QStringLiteral("累计"), QStringLiteral("添加累计行"));
    BitBtn2 = rowButton(PanelContr, row, QStringLiteral("BitBtn2"), QStringLiteral("显示行"), QStringLiteral("显示(隐藏)行"));
    btnShowRow = rowButton(PanelContr, row, QStringLiteral("VQ_2_btnShowRow"), QStringLiteral("显示列"), QStringLiteral("显示(隐藏)列"));
    BitBtn3 = rowButton(PanelContr, row, QStringLiteral("BitBtn3"), QStringLiteral("导出"), QStringLiteral("导出到Excel"));
    BitBtnVisPic = rowButton(PanelContr, row, QStringLiteral("BitBtnVisPic"), QStringLiteral("显示图形"));
    layout->addWidget(PanelContr);

    Grid = new QTableWidget(ClientArea());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both headers are hidden because row 0 and column 0 of the grid's own cells serve as
    // captions.
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(Grid, 1);

    connect(YFieldBox, &QComboBox::currentIndexChanged, this, [this](int) { yFieldChanged(); });
    connect(XFieldBox, &QComboBox::currentIndexChanged, this, [this](int) { xFieldChanged(); });
    connect(CircCheckBox, &QCheckBox::toggled, this, [this](bool) { circToggled(); });
    connect(btnCirc, &QPushButton::clicked, this, [this] { RotateExecute(); });
    connect(btnSum, &QPushButton::clicked, this, [this] { SumExecute(); });
    connect(BitBtnAdd, &QPushButton::clicked, this, [this] { CumulativeClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ShowRowsClick(); });
    connect(btnShowRow, &QPushButton::clicked, this, [this] { ShowColumnsClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ExportToExcel(); });
    connect(BitBtnVisPic, &QPushButton::clicked, this, [this] { ChartClick(); });

    // The companies by name, read at the first label that needs them.
    CompanyCodes = [this](const QString& name) -> QString {
        if (!m_companies) {
            TvqDM* dm = DataModule();
            // Without a data module of its own the dialog climbs its parents and takes the first
            // one that a root form offers.
            for (QObject* p = this->parent(); !dm && p; p = p->parent())
                if (auto* form = qobject_cast<TvqRootForm*>(p))
                    dm = form->DataModule();
            auto rows = std::make_unique<TADODataSet>();
            if (dm) {
                rows->SetConnection(&dm->DBConn);
                rows->SetCommandText(QStringLiteral("SELECT ComNo,ComNm,ChsCode FROM TAF022"));
                try {
                    rows->Open();
                } catch (const std::exception&) {
                    rows->Close(); // no companies: every name stays as it is
                }
            }
            // Kept even when the query failed, so a failed read is not tried again for each label;
            // the inactive data set then answers with an empty string.
            m_companies = std::move(rows);
        }
        if (!m_companies->Active())
            return {};
        for (m_companies->First(); !m_companies->Eof(); m_companies->Next())
            if (m_companies->FieldByName(QStringLiteral("ComNm")).AsString() == name)
                return m_companies->FieldByName(QStringLiteral("ChsCode")).AsString();
        return {};
    };
}

TvqTrendDialog::~TvqTrendDialog()
{
    // The chart window reads the series on its way out: it goes first.
    delete ChartWindow();
}

// Hands out m_chart only while m_chartWidget is set. Callers must test for null, since the chart
// is created on demand.
TTrendChartWindow* TvqTrendDialog::ChartWindow() const { return m_chartWidget ? m_chart : nullptr; }

void TvqTrendDialog::SetTitle(const QString& title) { setCaption(title); }

bool TvqTrendDialog::IsRotated() const { return CircCheckBox && CircCheckBox->isChecked(); }

// Goes through the check box, so a real change runs circToggled and rebuilds the series at once.
// Setting the state it already has emits no signal and costs nothing.
void TvqTrendDialog::SetRotated(bool on) { CircCheckBox->setChecked(on); }

// checkedId is -1 when no button is checked; that counts as mode 0.
int TvqTrendDialog::DataMode() const { return std::max(RgpDataMode->checkedId(), 0); }

void TvqTrendDialog::SetDataMode(int index)
{
    // An index with no button is ignored and the mode stays.
    if (QAbstractButton* button = RgpDataMode->button(index))
        button->setChecked(true);
}

void TvqTrendDialog::FormShow()
{
    TvqDialog::FormShow();
    BitBtnAdd->show();
}

bool TvqTrendDialog::XIsTimeAxis() const { return IsTimeAxis(XFieldBox->currentText()); }

// Both boxes get the same two captions, index 0 for the column field and 1 for the row field, and
// start unrotated with X at 0 and Y at 1.
void TvqTrendDialog::FillAxisFields()
{
    {
        const QSignalBlocker quiet(XFieldBox);
        XFieldBox->clear();
        XFieldBox->addItems({ColumnCaption, RowCaption});
        XFieldBox->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quiet(YFieldBox);
        YFieldBox->clear();
        YFieldBox->addItems({ColumnCaption, RowCaption});
    }
    // Filling left Y at 0, and its signals are live again, so this change already runs
    // yFieldChanged. The direct call after it covers the case where no signal is sent; a repeat
    // changes nothing further.
    YFieldBox->setCurrentIndex(1);
    yFieldChanged();
}

// Y at 0 means rotated. X is moved to the other field with its signals blocked, otherwise the two
// handlers would call each other; for Y at 0, X becomes 1.
void TvqTrendDialog::yFieldChanged()
{
    const bool rotate = YFieldBox->currentIndex() == 0;
    {
        const QSignalBlocker quiet(XFieldBox);
        XFieldBox->setCurrentIndex(rotate ? 1 : 0);
    }
    SetRotated(rotate);
    // Running totals are offered only when X carries the year-month caption.
    BitBtnAdd->setEnabled(XFieldBox->currentText() == QStringLiteral("年月"));
}

// The mirror of yFieldChanged: X at 1 puts Y at 0 and turns the rotation on.
void TvqTrendDialog::xFieldChanged()
{
    const bool rotate = XFieldBox->currentIndex() != 0;
    {
        const QSignalBlocker quiet(YFieldBox);
        YFieldBox->setCurrentIndex(rotate ? 0 : 1);
    }
    SetRotated(rotate);
}

// The series belong to the old direction, so they are cleared before the new ones are built. The
// tooltips are set again for the rows now shown.
void TvqTrendDialog::circToggled()
{
    ClearSeries();
    RebuildRows();
    Redraw();
    BitBtnAdd->setToolTip(QStringLiteral("添加累计行"));
    BitBtn2->setToolTip(QStringLiteral("显示(隐藏)行"));
}

void TvqTrendDialog::RotateExecute()
{
    // Runs circToggled at once, so the series are rebuilt before the boxes are swapped below. The
    // swap blocks both boxes' signals, because their handlers would set the rotation a second
    // time.
    CircCheckBox->setChecked(!CircCheckBox->isChecked());
    const int x = XFieldBox->currentIndex(), y = YFieldBox->currentIndex();
    {
        const QSignalBlocker quietX(XFieldBox);
        const QSignalBlocker quietY(YFieldBox);
        XFieldBox->setCurrentIndex(y);
        YFieldBox->setCurrentIndex(x);
    }
    BitBtnAdd->setEnabled(XIsTimeAxis());
    FitColumnWidths();
}

// The order matters: the range is taken from the new series, and the view and chart are then drawn
// with that range.
void TvqTrendDialog::RebuildRows()
{
    RebuildSeries();
    UpdateRange();
    UpdateView();
}

void TvqTrendDialog::UpdateRange()
{
    const auto [low, high] = GetValueRange();
    // SetAxisRange takes the maximum first, while the chart window's method of the same name takes
    // the minimum first.
    SetAxisRange(high, low);
}

void TvqTrendDialog::SetAxisRange(double maximum, double minimum)
{
    // Lifts the upper bound before the lower one moves, so low does not pass high between the
    // assignments. Going from 0..10 to 50..90, high becomes 50, then low 50, then high 90.
    if (minimum > AxisHigh)
        AxisHigh = minimum;
    AxisLow = minimum;
    AxisHigh = maximum;
    if (TTrendChartWindow* chart = ChartWindow())
        chart->SetAxisRange(minimum, maximum);
}

void TvqTrendDialog::UpdateView()
{
    update();
    Redraw();
    BuildChart();
}

void TvqTrendDialog::BuildChart()
{
    if (TTrendChartWindow* chart = ChartWindow())
        chart->BuildChart();
}

// False for a row outside the grid as well as for a row not marked as a series; the bounds test
// comes first because a negative row would turn into a huge index.
bool TvqTrendDialog::RowIsSeries(int row) const { return row >= 0 && row < int(m_grid.SeriesRow.size()) && m_grid.SeriesRow[size_t(row)]; }

void TvqTrendDialog::FillValueGrid()
{
    TTrendGridOptions options;
    options.SumShown = FSumShown;
    // Needs included totals and either single-value mode or FXYMode 1. Multiple-value mode with
    // FXYMode 0 gives false even when totals are included.
    options.OneDirection = FIncludesTotal && (DataMode() == 0 || FXYMode == 1);
    m_grid = BuildTrendGrid(*this, options);
    writeGridCells();
}

void TvqTrendDialog::writeGridCells()
{
    // Set before the cells are written, because FitColumnWidths measures the texts with the grid's
    // font.
    Grid->setFont(BitBtnAdd->font());
    Grid->clear();
    Grid->setRowCount(m_grid.rowCount());
    Grid->setColumnCount(m_grid.columnCount());
    const int lastColumn = m_grid.columnCount() - 1;
    const bool sumColumn = m_grid.SumLayout == TTrendGrid::RowAndColumn || m_grid.SumLayout == TTrendGrid::SumColumnOnly;
    for (int r = 0; r < m_grid.rowCount(); ++r) {
        const QStringList& cells = m_grid.Cells[size_t(r)];
        // Runs over the cells the row really has; a shorter row leaves its last places without an
        // item, which FitColumnWidths allows for.
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            const bool fixed = r == 0 || c == 0;
            // Blue marks rows that are not series and, in the two layouts with a sum column, the
            // last column below the caption row.
            const bool blue = !RowIsSeries(r) || (sumColumn && c == lastColumn && r > 0);
            item->setForeground(blue ? QColor(0, 0, 255) : QColor(Qt::black));
            if (fixed)
                item->setBackground(FixedColour);
            item->setTextAlignment(r == 0 ? Qt::AlignCenter : c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
            Grid->setItem(r, c, item);
        }
    }
    FitColumnWidths();
}

// Sets each column to its widest text plus 12 pixels, so a widest text of 48 gives 60 and a column
// without text gives 12.
void TvqTrendDialog::FitColumnWidths()
{
    const QFontMetrics metrics(Grid->font());
    for (int c = 0; c < Grid->columnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < Grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = Grid->item(r, c))
                widest = std::max(widest, metrics.horizontalAdvance(item->text()));
        Grid->setColumnWidth(c, widest + 12);
    }
}

void TvqTrendDialog::SumExecute()
{
    FSumShown = !FSumShown;
    Redraw();
    // The caption names what the next click will do, so it reads as cancelling while the sums are
    // shown.
    btnSum->setText(FSumShown ? QStringLiteral("取消合计") : QStringLiteral("合计"));
    btnSum->setToolTip(FSumShown ? QStringLiteral("取消合计") : QString());
    AfterLoad();
    FitColumnWidths();
}

// ---- choice windows ----

void TvqTrendDialog::SetChoiceRunner(std::function<int(TTrendChoice&)> runner) { choiceRunner() = std::move(runner); }

// Returns 1 for accepted, the value the callers test for. An installed runner takes the place of
// the modal window and can set the boxes through the choice it is given.
int TvqTrendDialog::RunChoice(TTrendChoice& choice)
{
    if (choiceRunner())
        return choiceRunner()(choice);
    return choice.Window->exec() == QDialog::Accepted ? 1 : 0;
}

// The label's text is also the state that SelectAllClick reads. With a mixed selection only the
// tooltip is cleared and the text keeps its last value. An empty list counts as nothing selected.
void TvqTrendDialog::UpdateSelectAll(TTrendChoice& choice)
{
    const auto checked = std::count_if(choice.Boxes.begin(), choice.Boxes.end(), [](QCheckBox* b) { return b->isChecked(); });
    if (checked == choice.Boxes.size() && checked > 0) {
        choice.SelectAll->setText(QStringLiteral("全选"));
        choice.SelectAll->setToolTip(QStringLiteral("当前状态：全选，点击将取消全选。"));
    } else if (checked == 0) {
        choice.SelectAll->setText(QStringLiteral("全不选"));
        choice.SelectAll->setToolTip(QStringLiteral("当前状态：全不选，点击将全选。"));
    } else {
        choice.SelectAll->setToolTip(QString());
    }
}

void TvqTrendDialog::SelectAllClick(TTrendChoice& choice)
{
    // A mixed selection follows the text left from before: after all boxes were ticked and one was
    // cleared, the label still reads as all selected, so a click clears the rest.
    const bool check = choice.SelectAll->text() == QStringLiteral("全不选");
    for (QCheckBox* box : choice.Boxes) {
        // Blocked so that the label is updated once after the loop and not for each box.
        const QSignalBlocker quiet(box);
        box->setChecked(check);
    }
    UpdateSelectAll(choice);
}

// Builds the window and fills the choice's Window, Boxes and SelectAll. The three lists must be of
// equal length. breakAfter is the index of the last box in the first column, and -1 keeps one
// column. The handlers hold a reference to the choice, so it must outlive the window.
QDialog* TvqTrendDialog::makeChoiceWindow(TTrendChoice& choice, const QStringList& texts, const std::vector<bool>& checked,
                                          const QString& namePrefix, const std::vector<int>& names, int breakAfter, int secondColumnGap)
{
    auto* window = new QDialog(this);
    window->setObjectName(QStringLiteral("TrendChoiceWindow"));
    window->setWindowTitle(choice.Caption);
    choice.Window = window;
    auto* layout = new QVBoxLayout(window);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    auto* area = new QWidget;
    scroll->setWidget(area);
    // The area keeps the size given to it below, and the scroll box scrolls when that is larger
    // than the window.
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll, 1);
    const QFontMetrics metrics(font());
    int x = 32, y = 14, widestFirst = 0, widestSecond = 0, lastY = 14, boxHeight = 20;
    bool second = false;
    for (int i = 0; i < texts.size(); ++i) {
        auto* box = new QCheckBox(texts[i], area);
        box->setObjectName(namePrefix + QString::number(names[size_t(i)]));
        box->setChecked(checked[size_t(i)]);
        const int width = metrics.horizontalAdvance(texts[i]) + 30;
        box->setGeometry(x, y, width, boxHeight);
        (second ? widestSecond : widestFirst) = std::max(second ? widestSecond : widestFirst, width);
        lastY = std::max(lastY, y + boxHeight);
        y += 20;
        choice.Boxes << box;
        // Connected after the initial tick is set: SelectAll is not assigned until later in this
        // method, and UpdateSelectAll would use it.
        connect(box, &QCheckBox::toggled, window, [&choice] { UpdateSelectAll(choice); });
        if (!second && i == breakAfter && i + 1 < texts.size()) {
            second = true;
            // The first column is complete here, so its width is final: a widest box of 120 and a
            // gap of 61 put the second column at 181.
            x = 32 + widestFirst + secondColumnGap - 32;
            y = 14;
        }
    }
    if (second) // the second column starts beside the widest box of the first
        for (int i = breakAfter + 1; i < choice.Boxes.size(); ++i)
            choice.Boxes[i]->move(32 + widestFirst + secondColumnGap - 32 + 0, choice.Boxes[i]->y());
    area->resize(std::max(widestFirst + widestSecond + 80, 340), lastY + 10);
    auto* bar = new QHBoxLayout;
    auto* all = new TClickLabel(QStringLiteral("全选"), window);
    all->setObjectName(QStringLiteral("lbIfSelectAll"));
    all->OnClick = [&choice] { SelectAllClick(choice); };
    choice.SelectAll = all;
    bar->addWidget(all);
    bar->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), window);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), window);
    cancel->setObjectName(QStringLiteral("btnCancel2"));
    connect(ok, &QPushButton::clicked, window, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    layout->addLayout(bar);
    const int width = std::max(widestFirst + (second ? widestSecond : 0) + (second ? 76 : 47), 370);
    // Holds the height between 130 and 350. Ten boxes in one column end at 214 and give 304;
    // thirty end at 614, give 704 and are cut to 350, leaving the rest to scrolling.
    const int height = std::min(std::max(lastY + 90, 130), 350);
    window->setMinimumSize(width, height);
    window->resize(width, height);
    // Brings the label in line with the initial ticks. If they are mixed it keeps its starting
    // text, so the first click clears every box.
    UpdateSelectAll(choice);
    return window;
}

// Offers the visible top-level series only, each box ticked when its series already has a
// cumulative row.
void TvqTrendDialog::CumulativeClick()
{
    TTrendChoice choice{QStringLiteral("添加累计行")};
    QStringList texts;
    std::vector<bool> checked;
    // Maps a box back to its index in Series, which differs as soon as a hidden series has been
    // skipped.
    std::vector<int> positions;
    for (int i = 0; i < SeriesCount(); ++i)
        if (Series[size_t(i)]->Visible) {
            const QString& title = Series[size_t(i)]->Title;
            texts << (FSeqNoMode != 0 ? TrendLabelWithoutLevel(title) : TrendLabelText(title));
            checked.push_back(Series[size_t(i)]->HasCumulative);
            positions.push_back(i);
        }
    int breakAfter = -1;
    for (int i = 0; i < int(positions.size()); ++i)
        if (i + 2 > (SeriesCount() + 1) / 2) {
            breakAfter = i;
            break;
        }
    std::unique_ptr<QDialog> window(makeChoiceWindow(choice, texts, checked, QStringLiteral("AddBox"), positions, breakAfter, 44));
    if (RunChoice(choice) == 1) {
        for (int i = 0; i < choice.Boxes.size(); ++i)
            SetCumulative(*Series[size_t(positions[size_t(i)])], choice.Boxes[i]->isChecked());
        // The range is taken again before the view, as the cumulative rows have changed.
        UpdateRange();
        UpdateView();
    }
    // The window goes before the choice its handlers refer to, and before the dialog is refreshed.
    window.reset();
    AfterLoad();
    FitColumnWidths();
}

// Lists every series with its children, whether visible or not, so that hidden ones can be brought
// back.
void TvqTrendDialog::ShowRowsClick()
{
    TTrendChoice choice{QStringLiteral("显示(隐藏)行")};
    QStringList texts;
    std::vector<bool> checked;
    std::vector<TTrendSeries*> listed;
    std::vector<int> names;
    // Walks depth first, so a child stands right after its parent and before the parent's next
    // sibling.
    std::function<void(TTrendSeries&)> add = [&](TTrendSeries& s) {
        const bool keepPrefix = FSeqNoMode != 0 && IsRotated();
        texts << (keepPrefix ? TrendLabelWithoutLevel(s.Title) : TrendLabelText(s.Title));
        checked.push_back(s.Visible);
        names.push_back(int(listed.size()));
        // Raw pointers into the series tree, in box order. They hold only while the tree is not
        // rebuilt, so nothing between here and the loop that applies the ticks may clear the
        // series.
        listed.push_back(&s);
        for (const auto& c : s.Children)
            add(*c);
    };
    for (const auto& s : Series)
        add(*s);
    const int total = int(listed.size());
    int breakAfter = -1;
    for (int k = 1; k <= total; ++k)
        if (k + 1 > (total + 1) / 2) {
            breakAfter = k - 1;
            break;
        }
    std::unique_ptr<QDialog> window(makeChoiceWindow(choice, texts, checked, QStringLiteral("RowBox"), names, breakAfter, 61));
    if (RunChoice(choice) == 1) {
        // Each series takes its own tick; clearing a parent does not clear its children here.
        for (int i = 0; i < choice.Boxes.size(); ++i)
            listed[size_t(i)]->Visible = choice.Boxes[i]->isChecked();
        UpdateRange();
        UpdateView();
    }
    window.reset();
    AfterLoad();
    FitColumnWidths();
}

// Chooses among the entries across the series: the matrix's column captions, or its row captions
// when rotated.
void TvqTrendDialog::ShowColumnsClick()
{
    TTrendChoice choice{QStringLiteral("显示(隐藏)列")};
    QStringList texts;
    std::vector<bool> checked;
    std::vector<int> indexes;
    const bool rotated = IsRotated();
    // Leaves out the caption line. An empty matrix gives -1, and the loops below then do not run.
    const int n = rotated ? RowCount() - 1 : ColumnCount() - 1;
    for (int i = 0; i < n; ++i) {
        const Variant& label = rotated ? Matrix[size_t(i) + 1][0] : Matrix[0][size_t(i) + 1];
        texts << TrendLabelText(label.toString());
        checked.push_back(std::find(ShownColumns.begin(), ShownColumns.end(), i) != ShownColumns.end());
        indexes.push_back(i);
    }
    int breakAfter = -1;
    for (int i = 0; i < n; ++i)
        if (i + 1 > n / 2) {
            breakAfter = i;
            break;
        }
    std::unique_ptr<QDialog> window(makeChoiceWindow(choice, texts, checked, QStringLiteral("RowBox"), indexes, breakAfter, 61));
    if (RunChoice(choice) == 1) {
        // Rebuilt from the boxes in their order, so the list stays ascending. The series are
        // refreshed after it is complete and before the redraw.
        ShownColumns.clear();
        for (int i = 0; i < choice.Boxes.size(); ++i)
            if (choice.Boxes[i]->isChecked())
                ShownColumns.push_back(indexes[size_t(i)]);
        for (const auto& s : Series)
            s->Refresh();
        Redraw();
    }
    window.reset();
    AfterLoad();
    FitColumnWidths();
}

// ---- export ----

void TvqTrendDialog::WriteGridWorkbook(const QString& fileName) const { WriteTrendWorkbook(m_grid, fileName); }

// Returns true only when the workbook was written; a cancelled save window and a failed write both
// give false.
bool TvqTrendDialog::ExportToExcel()
{
    TSaveForm save;
    save.DefaultFileName = windowTitle() + BusinessClock::currentDate().toString(QStringLiteral("yyyyMMdd"));
    save.Filter = QStringLiteral(".xlsx|.xlsx");
    if (save.ShowModal() != 1)
        return false;
    try {
        // Lives only inside the try block, so the wait cursor is gone before an error message
        // opens.
        WaitCursor wait;
        // Redrawn first because the workbook is written from m_grid and not from the series.
        Redraw();
        WriteGridWorkbook(save.FileName);
    } catch (const std::exception& e) {
        // The platform's own exception carries its text as a QString; other exceptions' text is
        // decoded as UTF-8.
        const QString text = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).message() : QString::fromUtf8(e.what());
        messageBox(this, text, captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    save.ShowAfterSave();
    return true;
}

// A chart already on screen is left alone. One that exists but is not visible is deleted and
// replaced by a new one.
void TvqTrendDialog::ChartClick()
{
    if (ChartWindow() && ChartWindow()->isVisible())
        return;
    delete ChartWindow();
    m_chart = new TTrendChartWindow(*this);
    // Must be set along with m_chart, or ChartWindow would go on returning null and neither
    // updates nor the destructor would reach the window.
    m_chartWidget = m_chart;
    m_chart->Open();
}

} // namespace orvia
