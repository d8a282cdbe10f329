// The cross-trend window of a report's group tree: the cross itself is
// TTrendCross's; here the choices that decide what it crosses, the value
// filters, level buttons that fold the Y rows, the sequence numbers and the
// totals above or below their groups.

#include "framework/forms/reports/TvqTrendDialog.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/TrendCross.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace orvia {

namespace {

const QString Statistics = QStringLiteral("统计字段");
const QString Total = QStringLiteral("合计");

void setItemsQuiet(QComboBox* box, const QStringList& items, int current)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(std::min(current, int(items.size()) - 1));
}

void fitDropDown(QComboBox* box)
{
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    box->view()->setMinimumWidth(std::max(widest + 10, box->width()));
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

TvqReportTrendDialog::TvqReportTrendDialog(QWidget* parent) : TvqTrendDialog(parent)
{
    setObjectName(QStringLiteral("TvqReportTrendDialog"));
    FXYMode = 1;
    auto* bottom = qobject_cast<QHBoxLayout*>(panButton()->layout());
    const int at = bottom->indexOf(ValueBox) + 1;
    StatValueBox = new QComboBox(panButton());
    StatValueBox->setObjectName(QStringLiteral("VQ_2_StatValue"));
    StatValue2Box = new QComboBox(panButton());
    StatValue2Box->setObjectName(QStringLiteral("VQ_2_StatValue2"));
    bottom->insertWidget(at, StatValueBox);
    bottom->insertWidget(at + 1, StatValue2Box);
    StatValueBox->hide();
    StatValue2Box->hide();
    Label1->show();
    ValueBox->show();

    auto* row = qobject_cast<QHBoxLayout*>(PanelContr->layout());
    btnOverTurn = new QPushButton(QStringLiteral("汇总在上"), PanelContr);
    btnOverTurn->setObjectName(QStringLiteral("btnOverTurn"));
    row->insertWidget(row->indexOf(btnSum), btnOverTurn);
    auto* panel = new QHBoxLayout(Panel2);
    panel->setContentsMargins(0, 0, 0, 0);
    pnlLevelBtn = new QFrame(Panel2);
    pnlLevelBtn->setObjectName(QStringLiteral("pnlLevelBtn"));
    pnlLevelBtn->setAutoFillBackground(true);
    pnlLevelBtn->setPalette(QPalette(QColor(0, 0, 128)));
    pnlLevelBtn->setFixedHeight(20);
    panel->addWidget(pnlLevelBtn);
    panel->addSpacing(10);
    btnSeqNo = new QPushButton(QStringLiteral("序号"), Panel2);
    btnSeqNo->setObjectName(QStringLiteral("btnSeqNo"));
    btnSeqNo->setMouseTracking(true);
    btnSeqNo->installEventFilter(this);
    pmSeqNo = new QMenu(btnSeqNo);
    pmSeqNo->setObjectName(QStringLiteral("pmSeqNo"));
    connect(pmSeqNo->addAction(QStringLiteral("隐藏序号")), &QAction::triggered, this, [this] { DeleteSeqNo(); });
    connect(pmSeqNo->addAction(QStringLiteral("显示序号")), &QAction::triggered, this, [this] { AddSeqNoJoined(); });
    connect(pmSeqNo->addAction(QStringLiteral("显示序号列")), &QAction::triggered, this, [this] { AddSeqNoColumn(); });
    panel->addWidget(btnSeqNo);
    Panel2->show();
    chkVisSeqNo = new QCheckBox(QStringLiteral("序号"), PanelContr);
    chkVisSeqNo->setObjectName(QStringLiteral("chkVisSeqNo"));
    chkVisSeqNo->hide();
    chkUnitSeqNoCol = new QCheckBox(QStringLiteral("合并序号"), PanelContr);
    chkUnitSeqNoCol->setObjectName(QStringLiteral("chkUnitSeqNoCol"));
    chkUnitSeqNoCol->hide();

    connect(ValueBox, &QComboBox::currentIndexChanged, this, [this](int) { valueOrFilterChanged(true); });
    connect(StatValueBox, &QComboBox::currentIndexChanged, this, [this](int) { valueOrFilterChanged(false); });
    connect(StatValue2Box, &QComboBox::currentIndexChanged, this, [this](int) { valueOrFilterChanged(false); });
    connect(btnOverTurn, &QPushButton::clicked, this, [this] { OverTurnExecute(); });
    connect(chkVisSeqNo, &QCheckBox::toggled, this, [this](bool on) { seqNoColumnToggled(on); });
    connect(chkUnitSeqNoCol, &QCheckBox::toggled, this, [this](bool on) { seqNoJoinToggled(on); });
}

TvqReportTrendDialog::~TvqReportTrendDialog()
{
    // The button outlives this part of the window while the base classes go.
    btnSeqNo->removeEventFilter(this);
}

void TvqReportTrendDialog::FormShow()
{
    TvqTrendDialog::FormShow();
    btnOverTurn->setText(FParentsFirst ? QStringLiteral("汇总在下") : QStringLiteral("汇总在上"));
    {
        const QSignalBlocker quietA(chkVisSeqNo);
        const QSignalBlocker quietB(chkUnitSeqNoCol);
        chkVisSeqNo->setChecked(false);
        chkUnitSeqNoCol->setChecked(false);
    }
    FSeqNoMode = 0;
    FitColumnWidths();
}

bool TvqReportTrendDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnSeqNo) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            FSeqNoPopupArmed = false;
            break;
        case QEvent::MouseButtonRelease:
            FSeqNoPopupArmed = true;
            break;
        case QEvent::MouseMove:
            if (FSeqNoPopupArmed && !pmSeqNo->isVisible())
                pmSeqNo->popup(btnSeqNo->mapToGlobal(QPoint(0, 23)));
            break;
        default:
            break;
        }
    }
    return TvqTrendDialog::eventFilter(watched, event);
}

void TvqReportTrendDialog::FillStatFields(const QStringList& names, TDataSet* rows, TDBGrid* grid)
{
    const QSignalBlocker quiet(CurrentFieldBox);
    CurrentFieldBox->clear();
    FStatFieldCaptions.clear();
    FStatFieldIndexes.clear();
    for (int i = 0; i < names.size(); ++i) {
        const TField* field = rows ? rows->FindField(names[i]) : nullptr;
        if (!field || !field->Visible() || field->DataType() == ftString || field->DataType() == ftWideString)
            continue;
        const TColumn* column = grid ? grid->Columns().FindColumnByField(names[i]) : nullptr;
        if (!column || column->Tag() == -1)
            continue;
        CurrentFieldBox->addItem(field->DisplayLabel() + u'\t' + names[i], names[i]);
        FStatFieldCaptions << field->DisplayLabel();
        FStatFieldIndexes.push_back(i);
    }
    if (CurrentFieldBox->count() == 0)
        return;
    const int chosen = CurrentFieldBox->findData(FStatFieldText);
    CurrentFieldBox->setCurrentIndex(std::max(chosen, 0));
    CurrentFieldBox->setEnabled(CurrentFieldBox->count() > 1);
    FStatFieldText = CurrentFieldBox->currentData().toString();
}

bool TvqReportTrendDialog::LevelView() const { return IsRotated() && FXYMode == 1 && FMaxLevel > 0; }

void TvqReportTrendDialog::FillAxisFields()
{
    const TRecordNode* top = TTrendCross::TopOf(FSourceNode);
    int depth = 0;
    for (const TRecordNode* p = top ? top->Parent() : nullptr; p; p = p->Parent())
        ++depth;
    const QStringList captions = FGroupCaptions ? *FGroupCaptions : QStringList();
    QStringList path;
    for (int i = depth; i <= depth + FLevelCount - 2; ++i)
        path << captions.value(i);
    const QString pathCaption = path.join(u'\\');
    const QString levelCaption = captions.value(depth + FLevelCount - 1);
    setItemsQuiet(XFieldBox, {levelCaption, Statistics}, 0);
    XFieldBox->setToolTip(XFieldBox->currentText());
    setItemsQuiet(YFieldBox, {pathCaption, levelCaption, Statistics}, 0);
    fitDropDown(YFieldBox);
    QStringList values;
    for (int i = 0; i < CurrentFieldBox->count(); ++i)
        values << CurrentFieldBox->itemText(i).section(u'\t', 0, 0);
    setItemsQuiet(ValueBox, values, std::max(CurrentFieldBox->currentIndex(), 0));
    fitDropDown(ValueBox);
    ValueBox->setToolTip(ValueBox->currentText());
    setItemsQuiet(StatValueBox, QStringList{Total} + TTrendCross::CollectLevelValues(top, FLevelCount), 0);
    m_paths = TTrendCross::CollectLevelPaths(top, FLevelCount);
    setItemsQuiet(StatValue2Box, PathFilterItems(), 0);
    // Y path by X level: one statistic, the Y rows as series.
    const QSignalBlocker quiet(CircCheckBox);
    CircCheckBox->setChecked(true);
    setDataModeQuiet(0);
    showValueChoice(ValueBox);
}

QStringList TvqReportTrendDialog::PathFilterItems() const
{
    QStringList items{Total};
    for (const QStringList& path : m_paths)
        items << path.join(u'\\');
    return items;
}

void TvqReportTrendDialog::setDataModeQuiet(int mode)
{
    const QSignalBlocker quiet(RgpDataMode);
    SetDataMode(mode);
}

void TvqReportTrendDialog::showValueChoice(QComboBox* which)
{
    for (QComboBox* box : {ValueBox, StatValueBox, StatValue2Box})
        box->setVisible(box == which);
}

void TvqReportTrendDialog::LoadTrendData()
{
    if (!FSourceNode)
        return;
    TTrendCrossRequest q;
    q.Source = FSourceNode;
    q.LevelCount = FLevelCount;
    q.MultiValue = DataMode() == 1;
    q.XYMode = FXYMode;
    q.IncludesTotal = FIncludesTotal;
    q.ParentsFirst = FParentsFirst;
    if (FAggregateNames)
        for (int i = 0; i < FAggregateNames->Count(); ++i)
            q.AggregateNames << FAggregateNames->Name(i);
    q.Statistic = CurrentFieldBox->currentData().toString();
    for (int i = 0; i < CurrentFieldBox->count(); ++i)
        q.StatisticItems << CurrentFieldBox->itemText(i);
    q.XLevelFiltered = StatValueBox->currentIndex() > 0;
    q.XLevelValue = StatValueBox->currentText();
    if (const int path = StatValue2Box->currentIndex(); path > 0 && path <= int(m_paths.size()))
        q.YPath = m_paths[size_t(path) - 1];
    q.MonthChoice = YFieldBox->currentText() == QStringLiteral("年月") || XFieldBox->currentText() == QStringLiteral("年月");
    TTrendCrossResult cross = TTrendCross::Build(q);
    Matrix = std::move(cross.Matrix);
    RowCaption = QStringLiteral("列（X）");
    ColumnCaption = QStringLiteral("行（Y）");
    FYearMonthLevel = cross.YearMonthLevel;
    FMaxLevel = cross.MaxLevel;
    if (FShownLevel == -1)
        FShownLevel = FMaxLevel;
    BitBtnAdd->setToolTip(QStringLiteral("添加累计列"));
    BitBtn2->setToolTip(QStringLiteral("显示(隐藏)列"));
    RebuildRows();
    BuildLevelButtons();
    cleanGridLabels();
}

void TvqReportTrendDialog::cleanGridLabels()
{
    if (Grid->rowCount() == 0)
        return;
    const auto hasMarkup = [](const QString& text) { return text.contains(u'\t') || text.contains(QChar(1)); };
    if (hasMarkup(cellText(Grid, 0, 1)))
        for (int c = 1; c < Grid->columnCount(); ++c)
            setCell(Grid, 0, c, TrendLabelText(cellText(Grid, 0, c)));
    if (Grid->rowCount() > 1 && hasMarkup(cellText(Grid, 1, 0))) {
        FRowPrefixes.clear();
        int deepest = 0;
        for (int r = 1; r < Grid->rowCount(); ++r) {
            const QString text = cellText(Grid, r, 0);
            const qsizetype tab = TrendLabelWithoutLevel(text).indexOf(u'\t');
            FRowPrefixes << (tab < 0 ? QString() : text.left(tab + 1));
            deepest = std::max(deepest, TrendLabelLevel(text));
            setCell(Grid, r, 0, TrendLabelText(text));
        }
        FMaxLevel = deepest;
    }
}

void TvqReportTrendDialog::AfterLoad()
{
    Redraw();
    cleanGridLabels();
    {
        const QSignalBlocker quietA(chkVisSeqNo);
        const QSignalBlocker quietB(chkUnitSeqNoCol);
        chkVisSeqNo->setChecked(false);
        chkUnitSeqNoCol->setChecked(false);
    }
    if (LevelView()) {
        if (FSeqNoMode == 1)
            AddSeqNoColumn();
        else if (FSeqNoMode == 2)
            AddSeqNoJoined();
    }
}

void TvqReportTrendDialog::placeCorner()
{
    const QString corner = ColumnCaption + u'\\' + RowCaption;
    if (Grid->rowCount() == 0)
        return;
    if (FSeqNoMode == 1 && LevelView() && Grid->columnCount() > 1) {
        setCell(Grid, 0, 0, QStringLiteral("序号"));
        setCell(Grid, 0, 1, corner);
    } else {
        setCell(Grid, 0, 0, corner);
    }
}

void TvqReportTrendDialog::xFieldChanged()
{
    Grid->hide();
    const int y = YFieldBox->currentIndex(), x = XFieldBox->currentIndex();
    struct Choice {
        QComboBox* value;
        int mode;
        int xy; // 0: unchanged
        bool rotated;
    };
    const Choice table[3][2] = {
        {{ValueBox, 0, 0, true}, {StatValueBox, 1, 1, true}},
        {{ValueBox, 0, 0, false}, {StatValue2Box, 1, 2, true}},
        {{StatValueBox, 1, 1, false}, {StatValue2Box, 1, 2, false}},
    };
    const Choice& c = table[std::clamp(y, 0, 2)][std::clamp(x, 0, 1)];
    showValueChoice(c.value);
    setDataModeQuiet(c.mode);
    if (c.xy != 0)
        FXYMode = c.xy;
    {
        const QSignalBlocker quiet(CircCheckBox);
        CircCheckBox->setChecked(c.rotated);
    }
    LoadTrendData();
    XFieldBox->setToolTip(XFieldBox->currentText());
    BitBtnAdd->setEnabled(XFieldBox->currentText() == QStringLiteral("年月"));
    AfterLoad();
    BuildLevelButtons();
    if (LevelView())
        ShowLevels(FShownLevel);
    btnOverTurn->setVisible(LevelView());
    placeCorner();
    Grid->show();
    FitColumnWidths();
}

void TvqReportTrendDialog::yFieldChanged()
{
    const int remembered = XFieldBox->currentIndex();
    const int y = YFieldBox->currentIndex();
    QStringList others;
    for (int i = 0; i < YFieldBox->count(); ++i)
        if (i != y)
            others << YFieldBox->itemText(i);
    setItemsQuiet(XFieldBox, others, y == 2 ? 0 : std::max(remembered, 0));
    fitDropDown(XFieldBox);
    xFieldChanged();
    YFieldBox->setToolTip(YFieldBox->currentText());
    placeCorner();
}

void TvqReportTrendDialog::valueOrFilterChanged(bool statistic)
{
    Grid->hide();
    const std::vector<int> visible = GetVisibleSeries();
    const std::vector<int> shown = ShownColumns;
    QComboBox* box = statistic ? ValueBox : qobject_cast<QComboBox*>(sender());
    if (statistic) {
        if (CurrentFieldBox->currentIndex() != ValueBox->currentIndex()) {
            CurrentFieldBox->setCurrentIndex(ValueBox->currentIndex());
            FStatFieldText = CurrentFieldBox->currentData().toString();
            LoadTrendData();
        }
    } else {
        LoadTrendData();
    }
    if (box)
        box->setToolTip(box->currentText());
    if (LevelView())
        ShowLevels(FShownLevel);
    ApplyVisibility(visible, shown);
    UpdateView();
    AfterLoad();
    Grid->show();
    FitColumnWidths();
}

void TvqReportTrendDialog::RotateExecute()
{
    Grid->hide();
    const std::vector<int> shown = ShownColumns;
    const std::vector<int> visible = GetVisibleSeries();
    CircCheckBox->setChecked(!CircCheckBox->isChecked());
    const QString formerY = YFieldBox->currentText();
    const QString formerX = XFieldBox->currentText();
    {
        const QSignalBlocker quietY(YFieldBox);
        YFieldBox->setCurrentIndex(std::max(YFieldBox->findText(formerX), 0));
    }
    QStringList others;
    for (int i = 0; i < YFieldBox->count(); ++i)
        if (i != YFieldBox->currentIndex())
            others << YFieldBox->itemText(i);
    setItemsQuiet(XFieldBox, others, std::max(int(others.indexOf(formerY)), 0));
    const bool levels = IsRotated() && FXYMode == 1 && FIncludesTotal;
    if (levels)
        ShowLevels(FShownLevel);
    for (QWidget* w : {static_cast<QWidget*>(btnOverTurn), static_cast<QWidget*>(btnSeqNo), static_cast<QWidget*>(pnlLevelBtn)})
        w->setVisible(levels);
    ShownColumns = visible;
    ApplyVisibility(shown, visible);
    UpdateView();
    AfterLoad();
    fitDropDown(XFieldBox);
    XFieldBox->setToolTip(XFieldBox->currentText());
    YFieldBox->setToolTip(YFieldBox->currentText());
    placeCorner();
    BitBtnAdd->setEnabled(XFieldBox->currentText() == QStringLiteral("年月"));
    Grid->show();
    FitColumnWidths();
}

void TvqReportTrendDialog::BuildLevelButtons()
{
    qDeleteAll(m_levelButtons);
    m_levelButtons.clear();
    if (!LevelView()) {
        btnSeqNo->hide();
        pnlLevelBtn->hide();
        return;
    }
    for (int level = 0; level <= FMaxLevel; ++level) {
        auto* b = new QPushButton(QString::number(level), pnlLevelBtn);
        b->setObjectName(QStringLiteral("LevelBtn") + QString::number(level));
        b->setFlat(true);
        b->setGeometry(level * 14, 0, 14, pnlLevelBtn->height());
        connect(b, &QPushButton::clicked, this, [this, level] {
            FShownLevel = level;
            ShowLevels(FShownLevel);
        });
        b->show();
        m_levelButtons << b;
    }
    pnlLevelBtn->setFixedWidth(int(m_levelButtons.size()) * 14 + 1);
    paintLevelButtons(FShownLevel);
    btnSeqNo->show();
    pnlLevelBtn->show();
}

QList<QPushButton*> TvqReportTrendDialog::LevelButtons() const { return m_levelButtons; }

void TvqReportTrendDialog::paintLevelButtons(int level)
{
    for (int i = 0; i < m_levelButtons.size(); ++i) {
        QPushButton* b = m_levelButtons[i];
        b->setAutoFillBackground(i > level);
        QPalette palette = b->palette();
        palette.setColor(QPalette::ButtonText, i > level ? QColor(Qt::black) : QColor(Qt::white));
        b->setPalette(palette);
    }
}

void TvqReportTrendDialog::ShowLevels(int level)
{
    for (const auto& s : Series) {
        s->Visible = TrendLabelLevel(s->Title) <= level;
        if (TTrendSeries* child = s->FirstChild())
            child->Visible = TrendLabelLevel(child->Title) <= FShownLevel;
    }
    Redraw();
    AfterLoad();
    FitColumnWidths();
    paintLevelButtons(level);
}

void TvqReportTrendDialog::AddSeqNoColumn()
{
    chkVisSeqNo->setChecked(true);
    if (chkUnitSeqNoCol->isChecked())
        chkUnitSeqNoCol->setChecked(false);
    FSeqNoMode = 1;
}

void TvqReportTrendDialog::AddSeqNoJoined()
{
    chkVisSeqNo->setChecked(true);
    chkUnitSeqNoCol->setChecked(true);
    FSeqNoMode = 2;
}

void TvqReportTrendDialog::DeleteSeqNo()
{
    chkVisSeqNo->setChecked(false);
    FSeqNoMode = 0;
}

void TvqReportTrendDialog::seqNoColumnToggled(bool on)
{
    if (on) {
        Grid->insertColumn(0);
        setCell(Grid, 0, 0, QStringLiteral("序号"));
        for (int r = 1; r < Grid->rowCount(); ++r) {
            const QString label = cellText(Grid, r, 1);
            const qsizetype tab = label.indexOf(u'\t');
            setCell(Grid, r, 1, tab < 0 ? label : label.mid(tab + 1));
            setCell(Grid, r, 0, FRowPrefixes.value(r - 1).trimmed());
        }
    } else {
        if (chkUnitSeqNoCol->isChecked())
            chkUnitSeqNoCol->setChecked(false);
        if (Grid->columnCount() > 0)
            Grid->removeColumn(0);
    }
    FitColumnWidths();
}

void TvqReportTrendDialog::seqNoJoinToggled(bool on)
{
    if (on) {
        if (Grid->columnCount() < 2)
            return;
        setCell(Grid, 0, 0, cellText(Grid, 0, 1));
        for (int r = 1; r < Grid->rowCount(); ++r)
            setCell(Grid, r, 0, cellText(Grid, r, 0) + u'\t' + cellText(Grid, r, 1));
        Grid->removeColumn(1);
    } else {
        Grid->insertColumn(1);
        setCell(Grid, 0, 1, cellText(Grid, 0, 0));
        setCell(Grid, 0, 0, QStringLiteral("序号"));
        for (int r = 1; r < Grid->rowCount(); ++r) {
            const QString joined = cellText(Grid, r, 0);
            const qsizetype tab = joined.indexOf(u'\t');
            setCell(Grid, r, 0, tab < 0 ? QString() : joined.left(tab));
            setCell(Grid, r, 1, tab < 0 ? joined : joined.mid(tab + 1));
        }
    }
    FitColumnWidths();
}

void TvqReportTrendDialog::OverTurnExecute()
{
    Grid->hide();
    FParentsFirst = !FParentsFirst;
    LoadTrendData();
    Redraw();
    AfterLoad();
    if (LevelView())
        ShowLevels(FShownLevel);
    Grid->show();
    FitColumnWidths();
    btnOverTurn->setText(FParentsFirst ? QStringLiteral("汇总在下") : QStringLiteral("汇总在上"));
}

} // namespace orvia
