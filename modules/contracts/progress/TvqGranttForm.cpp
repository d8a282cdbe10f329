/*
 * Shows stages as a grid: names and dates with a strip of time columns between them, filled where
 * the chart marks them. The form changes m_chart, which holds the items, range, level and mode,
 * and then calls rebuild(), which recomputes the chart and resets TGanttModel. The model keeps no
 * data of its own and reads m_chart live, so a change without rebuild() leaves the grid stale.
 * TGanttDelegate paints the time cells from the model's marks.
 */
#include "modules/contracts/progress/TvqGranttForm.h"

#include "platform/ui/MessageBox.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

// The chart's cells: name, start, the time columns (a mark each), end.
class TGanttModel : public QAbstractTableModel {
public:
    static constexpr int MarkRole = Qt::UserRole + 1;
    explicit TGanttModel(const TGanttChart& chart, QObject* parent) : QAbstractTableModel(parent), m_chart(chart) {}
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return int(m_chart.Rows().size()); }
    int columnCount(const QModelIndex& = {}) const override
    {
        return TvqGranttForm::LeadingColumns + int(m_chart.Columns().size()) + 1;
    }
    // With two leading and five time columns there are eight in all: 2 to 6 are time, 7 is the end
    // date.
    bool isTime(int column) const { return column >= TvqGranttForm::LeadingColumns && column < columnCount() - 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const TGanttItem& item = *m_chart.Rows()[size_t(index.row())];
        const int c = index.column();
        // A time cell answers MarkRole alone, with a valid true or false; other cells give an
        // invalid value for it, and TGanttDelegate tells the two kinds apart by that.
        if (isTime(c)) return role == MarkRole ? QVariant(m_chart.Marked(index.row(), c - TvqGranttForm::LeadingColumns)) : QVariant();
        if (role != Qt::DisplayRole) return {};
        if (c == 0) return item.Name;
        const QDate& day = c == 1 ? item.Start : item.End;
        return day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        if (section == 0) return QStringLiteral("进度名称");
        if (section == 1) return QStringLiteral("开始时间");
        // Must be tested before the titles below: the end column has no entry in Columns(), and
        // its index would run past the last one.
        if (section == columnCount() - 1) return QStringLiteral("结束时间");
        // The title's lines, split at "|".
        return m_chart.Columns()[size_t(section - TvqGranttForm::LeadingColumns)].Title.split(u'|').join(u'\n');
    }

private:
    const TGanttChart& m_chart;
};

namespace {

// Time cells are filled grey where marked, white (the button face when selected) elsewhere, and carry no text.
class TGanttDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant mark = index.data(TGanttModel::MarkRole);
        if (!mark.isValid()) return QStyledItemDelegate::paint(painter, option, index);
        // Only an unmarked cell shows the selection; a marked one keeps its grey, so the bar stays
        // visible in a selected row.
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, mark.toBool() ? QColor(QRgb(TvqGranttForm::MarkColour))
                                                     : selected ? option.palette.button().color() : QColor(Qt::white));
    }
};

} // namespace

TvqGranttForm::TvqGranttForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("vqGranttForm"));
    setWindowTitle(QStringLiteral("进度查看"));
    auto* box = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    m_byPoints = new QRadioButton(QStringLiteral("按区间"), this);
    m_byPeriods = new QRadioButton(QStringLiteral("按天"), this);
    m_byPoints->setChecked(true);
    auto* up = new QPushButton(QStringLiteral("上一层"), this);
    up->setObjectName(QStringLiteral("BtnUp"));
    tools->addWidget(m_byPoints);
    tools->addWidget(m_byPeriods);
    tools->addWidget(up);
    tools->addStretch();
    box->addLayout(tools);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_model = new TGanttModel(m_chart, this);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new TGanttDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setDefaultSectionSize(16);
    box->addWidget(m_grid, 1);
    connect(up, &QPushButton::clicked, this, [this] { GoUp(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { GoDown(i.row()); });
    // The two radio buttons exclude each other, so a click on either toggles this one and a single
    // connection serves both. The test skips a toggle that only follows a mode already set.
    connect(m_byPeriods, &QRadioButton::toggled, this, [this](bool on) {
        if (on != (m_chart.ViewMode == TGanttChart::Mode::Periods)) SetByPeriods(on);
    });
}

TvqGranttForm::~TvqGranttForm() = default;

// Rebuild() comes before the model's reset, because the reset makes the view ask for rows and
// columns again and they must be the new ones. Widths follow, since the number of time columns may
// have changed.
void TvqGranttForm::rebuild()
{
    m_chart.Rebuild();
    m_model->reset();
    for (int c = LeadingColumns; c < m_model->columnCount() - 1; ++c) m_grid->setColumnWidth(c, 24);
    QString caption = QStringLiteral("进度查看");
    for (const TGanttItem& i : m_chart.Items)
        if (!m_chart.Level().isEmpty() && i.Node == m_chart.Level()) caption = i.Name + caption;
    setWindowTitle(caption);
    if (auto* up = findChild<QPushButton*>(QStringLiteral("BtnUp"))) up->setVisible(!m_chart.Level().isEmpty());
}

// The return to the top level comes before DatePoints(), so that the range is taken from that
// level. Stages from 1 to 20 March give those two days; without dates both ends are invalid. An
// earlier range is overwritten, so SetRange belongs after this call.
void TvqGranttForm::SetItems(std::vector<TGanttItem> items)
{
    m_chart.Items = std::move(items);
    // The range starts as the dates of the top level.
    m_chart.ShowLevel(QString());
    const std::vector<QDate> points = m_chart.DatePoints();
    m_chart.From = points.empty() ? QDate() : points.front();
    m_chart.To = points.empty() ? QDate() : points.back();
    rebuild();
}

// True means refused with the user already told, so callers return without a message of their own.
bool TvqGranttForm::spanRefused(const QDate& from, const QDate& to)
{
    if (TGanttChart::DaySpanFits(from, to)) return false;
    MessageBox(this, QString::fromUtf8(TGanttChart::DaySpanMessage), GetPhrase(7008), MB_OK);
    return true;
}

bool TvqGranttForm::SetRange(const QDate& from, const QDate& to)
{
    if (from.isValid() && to.isValid() && from > to) {
        MessageBox(this, GetPhrase(7084), GetPhrase(7008) + QStringLiteral("(7084)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The span is limited only in Periods mode; a long range accepted in Points mode is tested by
    // SetByPeriods on the switch.
    if (m_chart.ViewMode == TGanttChart::Mode::Periods && spanRefused(from, to)) return false;
    m_chart.From = from;
    m_chart.To = to;
    rebuild();
    return true;
}

bool TvqGranttForm::SetByPeriods(bool on)
{
    if (on && spanRefused(m_chart.From, m_chart.To)) {
        // A click has already moved the radio button, so a refusal moves it back; the chart's mode
        // was not touched. Blocking keeps that toggle from reaching the handler.
        const QSignalBlocker quiet(m_byPeriods);
        m_byPoints->setChecked(true);
        return false;
    }
    m_chart.ViewMode = on ? TGanttChart::Mode::Periods : TGanttChart::Mode::Points;
    if (!on) m_chart.MultiLineTitles = false;
    {
        const QSignalBlocker quiet(m_byPeriods);
        (on ? m_byPeriods : m_byPoints)->setChecked(true);
    }
    rebuild();
    return true;
}

void TvqGranttForm::SetUnit(TGanttChart::Unit unit, TGanttChart::Upper upper, bool multiLineTitles)
{
    m_chart.PeriodUnit = unit;
    m_chart.TitleUpper = upper;
    m_chart.MultiLineTitles = multiLineTitles;
    rebuild();
}

void TvqGranttForm::GoDown(int row)
{
    if (row < 0 || row >= int(m_chart.Rows().size())) return;
    if (m_chart.ShowLevel(m_chart.Rows()[size_t(row)]->Node)) rebuild();
}

void TvqGranttForm::GoUp()
{
    // The top level has the empty key, so there is nothing above it to go to.
    if (m_chart.Level().isEmpty()) return;
    m_chart.ShowLevel(m_chart.UpperLevel());
    rebuild();
}

} // namespace orvia::modules::contracts
