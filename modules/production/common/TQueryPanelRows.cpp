/*
 * Builds a query panel row by row and turns its filled controls into SQL conditions. The row
 * methods create named controls on the panel and hand them back; range() also keeps each radio
 * with its two days in m_ranges, which chooseRange() walks. The free functions append to the
 * caller's TSqlCondition and add nothing for an empty control. departments() must come before
 * fillDepartments(), which needs the tree and its source.
 */
#include "modules/production/common/TQueryPanelRows.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::production {

// The form layout installs itself on the panel, so the panel must not have a layout yet.
TQueryPanelRows::TQueryPanelRows(QWidget& panel) : QObject(&panel), m_panel(panel), m_rows(new QFormLayout(&panel)) {}

QLineEdit* TQueryPanelRows::edit(const char* name, const char* caption)
{
    auto* e = new QLineEdit(&m_panel);
    e->setObjectName(QLatin1String(name));
    m_rows->addRow(QString::fromUtf8(caption), e);
    return e;
}

TvqLookUpComboBox2* TQueryPanelRows::lookup(const char* name, const char* code, const char* caption)
{
    auto* combo = new TvqLookUpComboBox2(&m_panel);
    combo->setObjectName(QLatin1String(name));
    combo->setDispatchCode(QLatin1String(code));
    m_rows->addRow(QString::fromUtf8(caption), combo);
    return combo;
}

QButtonGroup* TQueryPanelRows::choices(const char* name, const char* caption, std::initializer_list<const char*> texts)
{
    auto* group = new QButtonGroup(&m_panel);
    group->setObjectName(QLatin1String(name));
    auto* line = new QHBoxLayout;
    int id = 0;
    for (const char* text : texts) {
        auto* choice = new QRadioButton(QString::fromUtf8(text), &m_panel);
        group->addButton(choice, id++);
        line->addWidget(choice);
    }
    // Ids follow the order of the texts from 0, so the checked id is the position of the choice.
    // At least one text is needed, as button(0) would be null otherwise.
    group->button(0)->setChecked(true);
    m_rows->addRow(QString::fromUtf8(caption), line);
    return group;
}

void TQueryPanelRows::range(const char* radio, const char* caption, const char* from, const char* to, QRadioButton*& button, TDateEdit*& start,
                            TDateEdit*& end)
{
    // These radios join no QButtonGroup: as children of one panel Qt makes them exclusive among
    // themselves, apart from the grouped ones of choices().
    button = new QRadioButton(QString::fromUtf8(caption), &m_panel);
    button->setObjectName(QLatin1String(radio));
    start = new TDateEdit(&m_panel);
    start->setObjectName(QLatin1String(from));
    end = new TDateEdit(&m_panel);
    end->setObjectName(QLatin1String(to));
    auto* days = new QHBoxLayout;
    days->addWidget(start);
    days->addWidget(new QLabel(QStringLiteral("至"), &m_panel));
    days->addWidget(end);
    m_rows->addRow(button, days);
    m_ranges.emplace_back(button, start, end);
    QRadioButton* chosen = button;
    connect(button, &QRadioButton::toggled, this, [this, chosen](bool on) {
        // The radio being switched off emits toggled too; only the one switched on rearranges the
        // ranges.
        if (on) chooseRange(chosen);
    });
}

void TQueryPanelRows::chooseRange(QRadioButton* chosen)
{
    for (const auto& [radio, from, to] : m_ranges) {
        const bool on = radio == chosen;
        for (TDateEdit* day : {from, to}) {
            // A cleared day adds no condition in AddDayRange(), so a range left behind no longer
            // narrows the query.
            if (!on) day->clearDate();
            day->setEnabled(on);
        }
    }
}

TvqLookUpTreeView* TQueryPanelRows::departments(const char* name, const char* caption, const char* pathField)
{
    m_departmentTree = new TvqLookUpTreeView(&m_panel);
    m_departmentTree->setObjectName(QLatin1String(name));
    m_departmentTree->PathField = QLatin1String(pathField);
    m_rows->addRow(QString::fromUtf8(caption), m_departmentTree);
    m_departments = new TTreeSqlSource(this);
    return m_departmentTree;
}

void TQueryPanelRows::fillDepartments(TADOConnection& connection)
{
    // Connection doubles as the mark that the tree is filled, so a second call returns at once.
    if (!m_departments || m_departments->Connection) return;
    m_departments->Connection = &connection;
    SetLookupTreeSQL(*m_departmentTree, *m_departments, QStringLiteral("select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath"));
}

void AddDepartments(TSqlCondition& c, const TvqLookUpTreeView& tree, const char* column)
{
    // The tree's condition is about TAF066, so it goes into a subquery that yields department
    // numbers for the column.
    if (const QString departments = tree.GetCondition(); !departments.isEmpty())
        c.sql(QStringLiteral(" AND %1 IN (SELECT DeptNo FROM TAF066 WHERE %2)").arg(QLatin1String(column), departments));
}

void AddChosenKeys(TSqlCondition& c, const TvqLookUpComboBox2& combo, const QString& head, const QString& tail)
{
    if (!combo.isEnabled()) return;
    if (const QString keys = TQueryConditionBuilder::ControlValue(combo); !keys.isEmpty())
        c.sql(head).valueList(keys.split(u',', Qt::SkipEmptyParts)).sql(tail);
}

void AddDayRange(TSqlCondition& c, const char* column, const TDateEdit& from, const TDateEdit& to)
{
    // Tested before anything is appended, so a refusal leaves the condition as it was; two equal
    // days pass.
    if (!from.isEmpty() && !to.isEmpty() && to.date() < from.date())
        throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    if (!from.isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(from.date())));
    // Comparing with the day after keeps the whole last day: an end of 31 May becomes before 1
    // June, so 31 May 18:00 is included.
    if (!to.isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(to.date().addDays(1))));
}

void AddMemoSearch(TSqlCondition& c, const QString& memo, const char* lineTable, const char* kind)
{
    if (memo.trimmed().isEmpty()) return;
    const QString pattern = LikeContainsPattern(memo.trimmed());
    // The outer parentheses keep the OR inside this condition; without them it would loosen the
    // ANDs before it.
    c.sql(QStringLiteral(" AND (Memo LIKE ")).value(pattern).sql(QStringLiteral(" ESCAPE '\\' OR BlNo IN (SELECT BlNo FROM %1 WHERE BlKindNo = '%2' AND Memo LIKE ")
                                                                       .arg(QLatin1String(lineTable), QLatin1String(kind)))
        .value(pattern)
        .sql(QStringLiteral(" ESCAPE '\\'))"));
}

} // namespace orvia::modules::production
