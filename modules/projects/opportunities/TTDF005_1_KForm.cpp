/*
 * Adds up the amount and quantity of the products of a given list of opportunities per grade and
 * shows the totals as bars and in a grid. SetOpportunities is the entry: it resets the choices and
 * goes through SetGrouping and filterChanged to read. A change of grouping, filter or product
 * class reads the database again into m_bars, and read ends in draw. Switching between amount and
 * quantity only redraws, since a bar holds both figures. The enum value of a grouping is also its
 * radio button id and its index in m_filters, so the three must change together.
 */
#include "modules/projects/opportunities/TTDF005_1_KForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <map>

namespace orvia::modules::projects {

namespace {

// The opportunities are read in chunks, their numbers as parameters.
constexpr int Chunk = 200;

// Names the table that lists the grades of one grouping. The code column has the same name in
// TBB013, so read uses it for the bars as well as for selecting and filtering the progress rows.
struct GradeTable {
    const char *table, *code, *name;
};
GradeTable gradeOf(TTDF005_1_KForm::Grouping g)
{
    // Certainty takes the default branch. A new grouping would read TAF036 too until it gets a
    // case of its own.
    switch (g) {
    case TTDF005_1_KForm::Grouping::ProjectProgress: return {"TAF034", "ProjRateNo", "ProjRateName"};
    case TTDF005_1_KForm::Grouping::SalesProgress: return {"TAF035", "SaleRateNo", "SaleRateName"};
    default: return {"TAF036", "HoldRateNo", "RateName"};
    }
}

// The codes a filter holds: none for "<全  部>".
QStringList chosenCodes(const TvqLookUpComboBox2& filter)
{
    const QString value = filter.Value().trimmed();
    // Tested before the single value: with several codes ticked the box holds only this marker,
    // which would otherwise be searched for as if it were a code.
    if (value == TvqLookUpComboBox2::MultiChoiceKey) return filter.ChosenKeys();
    return value.isEmpty() ? QStringList() : QStringList{value};
}

} // namespace

// Builds and connects the controls without reading data; chart and grid stay empty until
// SetOpportunities runs.
TTDF005_1_KForm::TTDF005_1_KForm(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TDF005_1_KForm"));
    setWindowTitle(QStringLiteral("商机图表分析"));
    auto* body = new QVBoxLayout(ClientArea());
    auto* top = new QFormLayout;
    m_count = new QLabel(ClientArea());
    m_count->setObjectName(QStringLiteral("lblCount"));
    top->addRow(QStringLiteral("商机数:"), m_count);
    m_classes = new QComboBox(ClientArea());
    m_classes->setObjectName(QStringLiteral("cbbClass"));
    top->addRow(QStringLiteral("商品类别:"), m_classes);
    // Makes one line of exclusive buttons with ids counted from 0 in caption order, named for
    // example rbValue0 and rbValue1. The id is what idClicked passes on, so the order of the
    // captions is part of the logic.
    const auto radios = [&](const char* name, std::initializer_list<const char*> captions) {
        auto* group = new QButtonGroup(this);
        auto* line = new QHBoxLayout;
        int id = 0;
        for (const char* caption : captions) {
            auto* button = new QRadioButton(QString::fromUtf8(caption), ClientArea());
            button->setObjectName(QLatin1String(name) + QString::number(id));
            group->addButton(button, id++);
            line->addWidget(button);
        }
        group->button(0)->setChecked(true);
        top->addRow(line);
        return group;
    };
    m_values = radios("rbValue", {"金额", "数量"});
    // Same order as the enum Grouping, because the id is cast straight to it below: 0 certainty, 1
    // project progress, 2 sales progress.
    m_groupings = radios("rbGrouping", {"成交把握度", "项目进度", "销售进度"});
    body->addLayout(top);
    auto* filters = new QFormLayout;
    const auto filter = [&](Grouping grade, const char* caption, const char* name, const char* code) {
        auto* box = new TvqLookUpComboBox2(ClientArea());
        box->setObjectName(QLatin1String(name));
        box->setDispatchCode(QLatin1String(code));
        box->setDisplayNullText(TvqLookUpComboBox2::AllText);
        filters->addRow(QString::fromUtf8(caption), box);
        // The index is the enum value, not the order on screen: the certainty box is created last
        // but sits at 0.
        m_filters[int(grade)] = box;
        connect(box, &TvqLookUpComboBox2::VQOnChange, this, [this] { filterChanged(); });
    };
    filter(Grouping::ProjectProgress, "项目进度:", "cbbProjRate", "TAF034");
    filter(Grouping::SalesProgress, "销售进度:", "cbbSaleRate", "TAF035");
    filter(Grouping::Certainty, "成交把握度:", "cbbHoldRate", "TAF036");
    auto* row = new QHBoxLayout;
    m_view = new QChartView(new QChart, ClientArea());
    m_view->setObjectName(QStringLiteral("Chart"));
    m_view->chart()->legend()->hide();
    m_view->setMinimumSize(420, 300);
    m_grid = new QTableWidget(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridResult"));
    m_grid->setColumnCount(3);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    row->addWidget(m_view, 3);
    row->addWidget(m_grid, 2);
    row->addLayout(filters, 1);
    body->addLayout(row);
    // idClicked and activated answer to the user alone, so the setChecked and setCurrentIndex
    // calls in the methods below do not start another read.
    connect(m_values, &QButtonGroup::idClicked, this, [this](int id) { SetShowQuantity(id == 1); });
    connect(m_groupings, &QButtonGroup::idClicked, this, [this](int id) { SetGrouping(Grouping(id)); });
    connect(m_classes, &QComboBox::activated, this, [this](int at) { SetProductClass(m_classes->itemData(at).toString()); });
    SetModalSize(QPoint(900, 520));
}

// Sets the value switch directly, because SetShowQuantity would first draw the bars of the
// previous opportunities; the one read happens at the end, through SetGrouping. The filters for
// project and sales progress keep their codes and limit the new list too. The numbers should be
// distinct: IN ignores a repeat within one chunk, but a number in two chunks is added twice.
void TTDF005_1_KForm::SetOpportunities(const QStringList& projNos)
{
    m_projNos = projNos;
    m_count->setText(QString::number(projNos.size()));
    m_quantity = false;
    m_values->button(0)->setChecked(true);
    m_class.clear();
    SetGrouping(Grouping::Certainty);
}

// Empties and disables the filter of the grouping's own grade, so that read puts no limit on the
// grades being compared; the other two filters are enabled and keep their codes.
void TTDF005_1_KForm::SetGrouping(Grouping grouping)
{
    m_grouping = grouping;
    m_groupings->button(int(grouping))->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        const bool own = i == int(grouping);
        if (own) {
            // Without the blocker, emptying the box could fire VQOnChange and read while the loop
            // has set only part of the filters.
            const QSignalBlocker quiet(m_filters[i]);
            m_filters[i]->SetValue(QString());
        }
        m_filters[i]->setEnabled(!own);
    }
    filterChanged();
}

void TTDF005_1_KForm::filterChanged()
{
    // The rows of every class: the class choice returns to "全部".
    m_class.clear();
    read();
}

void TTDF005_1_KForm::SetProductClass(const QString& cls)
{
    // "-1", the entry for all classes, becomes the empty string, which read takes as no limit;
    // "-2" is passed on as it is.
    m_class = cls == u"-1" ? QString() : cls;
    read();
}

void TTDF005_1_KForm::SetShowQuantity(bool quantity)
{
    m_quantity = quantity;
    m_values->button(quantity ? 1 : 0)->setChecked(true);
    draw();
}

// Makes one bar for each row of the grade table, adds the products to the bars chunk by chunk,
// then refills the class box and the grid. With no opportunities the chunk loop does not run and
// the bars stay at 0.
void TTDF005_1_KForm::read()
{
    const GradeTable g = gradeOf(m_grouping);
    m_bars.clear();
    // Leads from a grade code to an index in m_bars; an index stays valid while the vector grows,
    // a pointer would not.
    std::map<QString, size_t> at;
    // For certainty this becomes "SELECT HoldRateNo, RateName, RateScale FROM TAF036 ORDER BY ID".
    // Only then is there a third column, so the label below reads Fields(2) only for certainty.
    auto grades = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT %1, %2%3 FROM %4 ORDER BY ID")
                                                   .arg(QLatin1String(g.code), QLatin1String(g.name),
                                                        m_grouping == Grouping::Certainty ? QStringLiteral(", RateScale") : QString(),
                                                        QLatin1String(g.table)));
    for (grades->First(); !grades->Eof(); grades->Next()) {
        Bar bar;
        bar.code = grades->Fields(0).AsString().trimmed();
        bar.label = m_grouping == Grouping::Certainty
                        ? QString::number(grades->Fields(2).IsNull() ? 0.0 : grades->Fields(2).AsFloat()) + u'%'
                        : grades->Fields(1).AsString().trimmed();
        at[bar.code] = m_bars.size();
        m_bars.push_back(bar);
    }
    // Only opportunities whose newest progress holds a chosen code of each filter.
    QString rated;
    bills::SqlArgs rateArgs;
    for (Grouping grade : {Grouping::ProjectProgress, Grouping::SalesProgress, Grouping::Certainty}) {
        const QStringList codes = chosenCodes(*m_filters[int(grade)]);
        if (codes.isEmpty()) continue;
        QStringList marks;
        for (const QString& code : codes) {
            // The numbering runs on across the filters: two project codes and one sales code give
            // :R0, :R1 and :R2, so no name occurs twice in the statement.
            marks << QStringLiteral(":R%1").arg(rateArgs.size());
            rateArgs.push_back({QStringLiteral("R%1").arg(rateArgs.size()), Variant(code)});
        }
        // An opportunity without progress has null here, and null matches no IN list, so it drops
        // out as soon as one filter holds a code.
        rated += QStringLiteral(" AND R.%1 IN (%2)").arg(QLatin1String(gradeOf(grade).code), marks.join(u','));
    }
    // The products of each opportunity's newest cycle with the grades of its newest progress.
    QList<QPair<QString, QString>> classes;
    bool unclassed = false;
    for (qsizetype from = 0; from < m_projNos.size(); from += Chunk) {
        const QStringList part = m_projNos.mid(from, Chunk);
        QStringList marks;
        // Each chunk is a statement of its own and needs the filter codes again. 450 opportunities
        // make three statements, of 200, 200 and 50 numbers, with N counted from 0 in each.
        bills::SqlArgs args = rateArgs;
        for (qsizetype i = 0; i < part.size(); ++i) {
            marks << QStringLiteral(":N%1").arg(i);
            args.push_back({QStringLiteral("N%1").arg(i), Variant(part[i])});
        }
        // L finds the highest ID per opportunity and R the row behind it. The outer joins keep
        // products of opportunities without progress, whose class can then still be offered.
        auto rows = bills::openRows(
            m_dm.DBConn,
            QStringLiteral("SELECT B.EquipmentNo, B.EquipmentNm, B.SUM, B.Num, R.%1 FROM VBB012 B "
                           "LEFT OUTER JOIN (SELECT SaleProjNo, MAX(ID) AS LastID FROM TBB013 GROUP BY SaleProjNo) L ON L.SaleProjNo = B.SaleProjNo "
                           "LEFT OUTER JOIN TBB013 R ON R.ID = L.LastID "
                           "WHERE B.SaleProjNo IN (%2) AND B.CycNo = (SELECT MAX(C.CycNo) FROM TBB012 C WHERE C.SaleProjNo = B.SaleProjNo)%3")
                .arg(QLatin1String(g.code), marks.join(u','), rated),
            args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString cls = rows->Fields(0).AsString().trimmed();
            // Classes are gathered before the class limit applies, so the box goes on offering the
            // others once one is chosen. A code that comes again with another name keeps its first
            // name.
            if (cls.isEmpty()) unclassed = true;
            else if (std::none_of(classes.begin(), classes.end(), [&](const auto& c) { return c.first == cls; }))
                classes.append({cls, rows->Fields(1).AsString().trimmed()});
            // With "-2" the rows that have a class are skipped; with a class code, the rows of
            // another class or of none.
            if (!m_class.isEmpty() && (m_class == u"-2" ? !cls.isEmpty() : cls != m_class)) continue;
            // A row whose grade is not in the grade table has no bar and stays out of the totals.
            const auto found = at.find(rows->Fields(4).AsString().trimmed());
            if (found == at.end()) continue;
            Bar& bar = m_bars[found->second];
            if (!rows->Fields(2).IsNull()) bar.sum = bar.sum + rows->Fields(2).AsCurrency();
            if (!rows->Fields(3).IsNull()) bar.num += rows->Fields(3).AsFloat();
        }
    }
    const QString chosen = m_class;
    m_classes->clear();
    m_classes->addItem(QStringLiteral("全部"), QStringLiteral("-1"));
    if (unclassed) m_classes->addItem(QStringLiteral("未确定类别"), QStringLiteral("-2"));
    for (const auto& [cls, name] : classes) m_classes->addItem(name + u'\t' + cls, cls);
    m_classes->setCurrentIndex(std::max(0, m_classes->findData(chosen.isEmpty() ? QStringLiteral("-1") : chosen)));
    m_grid->setRowCount(int(m_bars.size()));
    m_grid->setHorizontalHeaderLabels({m_grouping == Grouping::Certainty       ? QStringLiteral("成交把握度")
                                       : m_grouping == Grouping::ProjectProgress ? QStringLiteral("项目进度")
                                                                                 : QStringLiteral("销售进度"),
                                       QStringLiteral("金额"), QStringLiteral("数量")});
    for (int i = 0; i < int(m_bars.size()); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(m_bars[i].label));
        m_grid->setItem(i, 1, new QTableWidgetItem(QString::number(m_bars[i].sum.toDouble(), 'f', 2)));
        m_grid->setItem(i, 2, new QTableWidgetItem(QString::number(m_bars[i].num)));
    }
    m_grid->resizeColumnsToContents();
    draw();
}

// One set per grade: each bar its own colour, a grade without rows a bar of 0.
void TTDF005_1_KForm::draw()
{
    QChart* chart = m_view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // removeAxis hands the axis back to the caller, so it is deleted here; removeAllSeries
        // deletes the series itself.
        chart->removeAxis(axis);
        delete axis;
    }
    auto* series = new QBarSeries;
    series->setBarWidth(1.0);
    for (const Bar& bar : m_bars) {
        auto* set = new QBarSet(bar.label);
        *set << (m_quantity ? bar.num : bar.sum.toDouble());
        series->append(set);
    }
    // The series must belong to the chart before attachAxis can link it to an axis of that chart.
    chart->addSeries(series);
    auto* axis = new QBarCategoryAxis;
    axis->append(QStringLiteral(" "));
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    chart->setTitle(QString());
}

} // namespace orvia::modules::projects
