#include "framework/forms/reports/TvqTrendDialog.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace orvia {

TvqTrendDialog::TvqTrendDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TvqTrendDialog"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    XFieldBox = new QComboBox(TopPanel);
    XFieldBox->setObjectName(QStringLiteral("XFieldBox"));
    YFieldBox = new QComboBox(TopPanel);
    YFieldBox->setObjectName(QStringLiteral("YFieldBox"));
    top->addWidget(XFieldBox);
    top->addWidget(YFieldBox);
    layout->addWidget(TopPanel);
    CircCheckBox = new QCheckBox(QStringLiteral("旋转"), this);
    CircCheckBox->setObjectName(QStringLiteral("CircCheckBox"));
    layout->addWidget(CircCheckBox);
    Table = new QTableWidget(this);
    Table->setObjectName(QStringLiteral("TrendTable"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Table, 1);
    connect(CircCheckBox, &QCheckBox::toggled, this, [this] { RebuildRows(); });
}

void TvqTrendDialog::SetTitle(const QString& title)
{
    m_title = title;
    setWindowTitle(title);
}

void TvqTrendDialog::SetMatrixSize(int rows, int columns)
{
    Matrix.resize(size_t(std::max(rows, 0)));
    for (std::vector<Variant>& row : Matrix)
        row.resize(size_t(std::max(columns, 0)));
}

void TvqTrendDialog::FillAxisFields()
{
    XFieldBox->clear();
    YFieldBox->clear();
    XFieldBox->addItems({ColumnCaption, RowCaption});
    YFieldBox->addItems({RowCaption, ColumnCaption});
}

void TvqTrendDialog::ClearSeries()
{
    m_series = 0;
    Table->clear();
    Table->setRowCount(0);
    Table->setColumnCount(0);
}

void TvqTrendDialog::RebuildRows()
{
    ClearSeries();
    const int rows = RowCount() - 1;
    const int columns = ColumnCount() - 1;
    if (rows < 1 || columns < 1)
        return;
    const bool rotated = CircCheckBox->isChecked();
    Table->setRowCount(rotated ? columns : rows);
    Table->setColumnCount(rotated ? rows : columns);
    QStringList rowLabels, columnLabels;
    for (int i = 1; i <= rows; ++i)
        rowLabels << Matrix[size_t(i)][0].toString();
    for (int j = 1; j <= columns; ++j)
        columnLabels << Matrix[0][size_t(j)].toString();
    Table->setVerticalHeaderLabels(rotated ? columnLabels : rowLabels);
    Table->setHorizontalHeaderLabels(rotated ? rowLabels : columnLabels);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j) {
            const Variant& v = Matrix[size_t(i)][size_t(j)];
            auto* cell = new QTableWidgetItem(v.toString());
            if (v.isNumeric())
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(rotated ? j - 1 : i - 1, rotated ? i - 1 : j - 1, cell);
        }
    m_series = rotated ? columns : rows;
}

std::pair<double, double> TvqTrendDialog::GetValueRange() const
{
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    bool any = false;
    for (size_t i = 1; i < Matrix.size(); ++i)
        for (size_t j = 1; j < Matrix[i].size(); ++j)
            if (Matrix[i][j].isNumeric()) {
                const double v = Matrix[i][j].toDouble();
                low = std::min(low, v);
                high = std::max(high, v);
                any = true;
            }
    return any ? std::make_pair(low, high) : std::make_pair(0.0, 0.0);
}

void TvqTrendDialog::SetAxisRange(double low, double high)
{
    AxisLow = low;
    AxisHigh = high;
}

TvqReportTrendDialog::TvqReportTrendDialog(QWidget* parent) : TvqTrendDialog(parent)
{
    setObjectName(QStringLiteral("TvqReportTrendDialog"));
    auto* box = static_cast<QVBoxLayout*>(layout());
    PathLabel = new QLabel(this);
    PathLabel->setObjectName(QStringLiteral("PathLabel"));
    NodeTree = new QTreeWidget(this);
    NodeTree->setObjectName(QStringLiteral("NodeTree"));
    DataModeGroup = new QWidget(this);
    DataModeGroup->setObjectName(QStringLiteral("DataModeGroup"));
    DataModeButtons = new QButtonGroup(DataModeGroup);
    auto* modes = new QHBoxLayout(DataModeGroup);
    modes->setContentsMargins(0, 0, 0, 0);
    int id = 0;
    for (const QString& caption : {QStringLiteral("统计值"), QStringLiteral("占比")}) {
        auto* button = new QRadioButton(caption, DataModeGroup);
        DataModeButtons->addButton(button, id++);
        modes->addWidget(button);
    }
    DataModeButtons->button(0)->setChecked(true);
    CurrentFieldBox = new QComboBox(this);
    CurrentFieldBox->setObjectName(QStringLiteral("CurrentFieldBox"));
    SecondValueBox = new QComboBox(this);
    SecondValueBox->setObjectName(QStringLiteral("SecondValueBox"));
    BitBtnVisPic = new QPushButton(QStringLiteral("显示图形"), this);
    BitBtnVisPic->setObjectName(QStringLiteral("BitBtnVisPic"));
    auto* row = new QHBoxLayout;
    row->addWidget(DataModeGroup);
    row->addWidget(CurrentFieldBox);
    row->addWidget(SecondValueBox);
    row->addWidget(BitBtnVisPic);
    box->insertWidget(0, PathLabel);
    box->insertLayout(1, row);
    box->addWidget(NodeTree);
    // Another statistic, item or axis shows the chart again.
    connect(DataModeButtons, &QButtonGroup::idClicked, this, [this](int) { LoadTrendData(); });
    connect(CurrentFieldBox, &QComboBox::currentIndexChanged, this, [this](int) { LoadTrendData(); });
    connect(SecondValueBox, &QComboBox::currentIndexChanged, this, [this](int) { LoadTrendData(); });
    connect(XFieldBox, &QComboBox::currentTextChanged, this, [this](const QString&) { LoadTrendData(); });
}

void TvqReportTrendDialog::SetRows(TDataSet* rows, TDBGrid* grid)
{
    m_rows = rows;
    m_grid = grid;
}

void TvqReportTrendDialog::SetDataMode(int index)
{
    if (QAbstractButton* button = DataModeButtons->button(index))
        button->setChecked(true);
}

int TvqReportTrendDialog::DataMode() const { return std::max(DataModeButtons->checkedId(), 0); }

QString TvqReportTrendDialog::captionOf(const QString& field) const
{
    const TColumn* column = m_grid ? m_grid->Columns().FindColumnByField(field) : nullptr;
    return column ? column->Title().section(QLatin1Char('|'), -1) : field;
}

void TvqReportTrendDialog::FillAxisFields()
{
    const QSignalBlocker quietX(XFieldBox);
    const QSignalBlocker quietY(YFieldBox);
    XFieldBox->clear();
    YFieldBox->clear();
    QStringList captions{StatisticsCaption()};
    if (FGroupFieldNames)
        for (const QString& field : *FGroupFieldNames)
            captions << captionOf(field);
    XFieldBox->addItems(captions);
    YFieldBox->addItems(captions.mid(1));
    const QSignalBlocker quietField(CurrentFieldBox);
    CurrentFieldBox->clear();
    for (const QString& field : m_shownColumns)
        CurrentFieldBox->addItem(captionOf(field), field);
}

void TvqReportTrendDialog::LoadTrendData()
{
    if (m_loading)
        return;
    m_loading = true;
    SetMatrixSize(0, 0);
    auto* source = dynamic_cast<TGroupNode*>(m_source);
    if (!source || !FAggregateNames || m_shownColumns.isEmpty()) {
        RebuildRows();
        m_loading = false;
        return;
    }
    const auto valueOf = [this](const TRecordNode* node, const QString& field) {
        const auto* group = dynamic_cast<const TGroupNode*>(node);
        const int index = FAggregateNames->IndexOf(field);
        return group && index >= 0 ? group->GetValue(index) : Variant();
    };
    const auto groupsOf = [](const TRecordNode* node) {
        std::vector<const TGroupNode*> out;
        for (int i = 0; node && i < node->ChildCount(); ++i)
            if (const auto* child = dynamic_cast<const TGroupNode*>(node->Child(i)); child && child->Visible)
                out.push_back(child);
        return out;
    };
    // The chart's items are the source and its fellow groups; the series the level below them.
    const TRecordNode* parent = source->Parent() ? source->Parent() : source;
    const std::vector<const TGroupNode*> items = groupsOf(parent);
    if (SecondValueBox->count() != int(items.size())) {
        const QSignalBlocker quiet(SecondValueBox);
        SecondValueBox->clear();
        for (const TGroupNode* item : items)
            SecondValueBox->addItem(TGroupNode::KeyText(item->Value));
    }
    const QString statistic = CurrentFieldBox->count() > 0 ? CurrentFieldBox->currentData().toString() : m_shownColumns.front();
    std::vector<const TGroupNode*> rows;
    QStringList columns;
    const bool overStatistics = XFieldBox->currentText() == StatisticsCaption();
    if (overStatistics) {
        // One item's groups over the shown statistics.
        const int chosen = std::max(SecondValueBox->currentIndex(), 0);
        rows = groupsOf(chosen < int(items.size()) ? items[size_t(chosen)] : source);
        for (const QString& field : m_shownColumns)
            columns << captionOf(field);
    } else {
        rows = items;
        for (const TGroupNode* row : rows)
            for (const TGroupNode* g : groupsOf(row))
                if (const QString key = TGroupNode::KeyText(g->Value); !columns.contains(key))
                    columns << key;
    }
    SetMatrixSize(int(rows.size()) + 1, int(columns.size()) + 1);
    for (int j = 0; j < columns.size(); ++j)
        Matrix[0][size_t(j) + 1] = Variant(columns[j]);
    for (size_t i = 0; i < rows.size(); ++i) {
        Matrix[i + 1][0] = Variant(TGroupNode::KeyText(rows[i]->Value));
        for (int j = 0; j < columns.size(); ++j) {
            const QString field = overStatistics ? m_shownColumns[j] : statistic;
            const TRecordNode* cell = rows[i];
            if (!overStatistics) {
                cell = nullptr;
                for (const TGroupNode* g : groupsOf(rows[i]))
                    if (TGroupNode::KeyText(g->Value) == columns[j])
                        cell = g;
            }
            Variant v = cell ? valueOf(cell, field) : Variant();
            // "占比": each value as a share of its row's whole.
            if (DataMode() == 1 && v.isNumeric()) {
                const Variant whole = valueOf(overStatistics ? rows[i]->Parent() : rows[i], field);
                v = whole.isNumeric() && whole.toDouble() != 0 ? Variant(v.toDouble() / whole.toDouble()) : Variant(0.0);
            }
            Matrix[i + 1][size_t(j) + 1] = v.isEmpty() ? Variant(0.0) : v;
        }
    }
    RebuildRows();
    const auto range = GetValueRange();
    SetAxisRange(range.first, range.second);
    m_loading = false;
}

} // namespace orvia
