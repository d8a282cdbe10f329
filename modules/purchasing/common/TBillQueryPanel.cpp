/*
 * Builds the query panel of a purchasing list and narrows the list in two ways. Condition() turns
 * the panel's controls into SQL for the next query, while two boxes above the grid filter the rows
 * already loaded through the result set's OnFilterRecord. Names, captions, fields and extra rows
 * come from the TBillQueryPanelLayout, so bill kinds can share the panel. The constructor makes
 * the controls, and Show() then attaches the filter and fills what needs the database. Condition()
 * also copies the panel's states to the boxes above the grid, so both agree after a query.
 */
#include "modules/purchasing/common/TBillQueryPanel.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace orvia::modules::purchasing {

namespace {

// The order carries meaning: a choice's position after "全部" is compared with ExamineStateNo, so
// "已审批" stands for 0 and "未审批" for 1.
const QStringList ExamineStates{QStringLiteral("已审批"), QStringLiteral("未审批")};

// "全部" takes index 0, so an item's state number is its index less one. The label is handed out for
// callers that hide it together with its box.
QComboBox* stateChoice(QFormLayout& rows, const QString& caption, const QString& name, const QStringList& items, QLabel** label = nullptr)
{
    auto* choice = new QComboBox(rows.parentWidget());
    choice->setObjectName(name);
    choice->addItem(QStringLiteral("全部"));
    choice->addItems(items);
    auto* shown = new QLabel(caption, rows.parentWidget());
    rows.addRow(shown, choice);
    if (label) *label = shown;
    return choice;
}

} // namespace

TBillQueryPanel::TBillQueryPanel(TvqQueryInputForm& form, QWidget& queryPanel, TDBGrid* listGrid, std::function<void()> refreshList,
                                 TBillQueryPanelLayout layout)
    : QObject(&form), m_form(form), m_layout(std::move(layout)), m_refreshList(std::move(refreshList))
{
    // Without a data module the connection is null; the controls are still made and Show() stops
    // early.
    TADOConnection* connection = form.DataModule() ? &form.DataModule()->DBConn : nullptr;
    auto* query = m_rows = new QFormLayout(&queryPanel);
    m_company = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComCmB"), QStringLiteral("TAF022"));
    m_number = AddTextRow(*query, m_layout.numberCaption, m_layout.numberName);
    const TDayPairChoice days =
        AddDayPairChoice(*query, *this, m_layout.dayCaption, m_layout.dayFromName, m_layout.dayToName, QStringLiteral("制单日期:"),
                         m_layout.madeFromName, m_layout.madeToName, connection);
    m_byBillDay = days.first;
    m_byMaking = days.second;
    m_from = days.firstDays.from;
    m_to = days.firstDays.to;
    m_madeFrom = days.secondDays.from;
    m_madeTo = days.secondDays.to;

    m_departments = AddDepartmentTreeRow(*query, m_layout.deptCaption, QStringLiteral("QDeptNoLU"));
    m_staff = AddLookupRow(*query, m_layout.staffCaption, m_layout.staffName, QStringLiteral("TAF074_2_QUERY"));
    // The employees asked for are the staff of the ticked departments.
    OfferTickedDepartmentsStaff(*m_staff, form, *m_departments);
    m_type = AddLookupRow(*query, m_layout.typeCaption, m_layout.typeName, m_layout.typeCode);
    // Only the business types of the kind.
    m_type->setFilter(QStringLiteral("BlKindNo = '%1'").arg(m_layout.kind));
    m_type->setFiltered(true);
    m_state = stateChoice(*query, m_layout.stateCaption, m_layout.stateName, m_layout.stateItems);
    m_memo = AddTextRow(*query, QStringLiteral("备注:"), m_layout.memoName);
    m_maker = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNoLU"), QStringLiteral("TAF074"));
    m_product = AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdwithinNo"), QStringLiteral("TAF068"));
    // The form's own rows land here, between the product and the approval state, and their terms
    // are added by moreTerms in Condition().
    if (m_layout.moreRows) m_layout.moreRows(*query);
    m_examine = stateChoice(*query, QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), m_layout.examineItems, &m_examineLabel);

    // The list's own narrowing, above it.
    auto* filters = new QFrame(&form);
    filters->setObjectName(QStringLiteral("panListStates"));
    // A strip as high as its choices: the list below takes the rest.
    filters->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* filterRows = new QFormLayout(filters);
    m_listState = stateChoice(*filterRows, m_layout.stateCaption, m_layout.listStateName, m_layout.stateItems);
    m_listExamine = stateChoice(*filterRows, QStringLiteral("审批状态:"), QStringLiteral("QSPRGroup"), ExamineStates, &m_listExamineLabel);
    if (auto* box = listGrid && listGrid->parentWidget() ? qobject_cast<QBoxLayout*>(listGrid->parentWidget()->layout()) : nullptr)
        box->insertWidget(0, filters);
    // Connected only once the boxes are filled: adding the first item moves the index from -1 to 0
    // and would already refresh the list.
    for (QComboBox* choice : {m_listState, m_listExamine, m_state})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            if (m_refreshList) m_refreshList();
        });
}

// The filter handler captures this panel, so its connection is given up before the members it
// reads are destroyed.
TBillQueryPanel::~TBillQueryPanel() { m_listFilter = {}; }

// Makes the panel ready for use. The filter is attached even without a data module; the approval
// marks and the department tree need its connection.
void TBillQueryPanel::Show()
{
    // After the framework's quick filter, whose rule takes every row it does not refuse.
    m_listFilter = m_form.datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        // Index 0 or none lets the row pass. Otherwise the field must hold the index less one: the
        // second entry of a box, index 1, keeps rows with 0. A row whose field is missing or null
        // is refused once a state is chosen.
        const auto passes = [&row](const QComboBox* choice, const QString& field) {
            const TField* f = row.FindField(field);
            return choice->currentIndex() <= 0 || (f && !f->IsNull() && f->AsInteger() == choice->currentIndex() - 1);
        };
        // Only narrows: a row refused by an earlier handler stays refused.
        accept = accept && passes(m_listState, m_layout.stateField) && passes(m_listExamine, QStringLiteral("ExamineStateNo"));
    });
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    // The approval states mean something only where the kind is checked or audited; hidden, the list keeps its choice.
    const BillKindMarks marks = ReadBillKindMarks(m_layout.kind, &dm->DBConn);
    const bool examined = marks.check || marks.audit;
    for (QWidget* w : {static_cast<QWidget*>(m_listExamine), static_cast<QWidget*>(m_listExamineLabel), static_cast<QWidget*>(m_examine),
                       static_cast<QWidget*>(m_examineLabel)})
        w->setVisible(examined);
    // The tree reads its departments over this connection, so it is set before filling. Until then
    // there is nothing to tick.
    m_departments->SetConnection(&dm->DBConn);
    m_departments->FillTree();
}

// Despite being const, this changes the two boxes above the grid near its end. The opening "1=1"
// lets each following term begin with " AND ".
TSqlCondition TBillQueryPanel::Condition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // A typed number replaces all other terms but the kind, so a bill is found whatever dates or
    // states are still set in the panel.
    if (const QString number = m_number->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_layout.kind);
    }
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_company);
    // Both ranges can be added without asking which radio button is on: the row not chosen has its
    // dates cleared and so adds nothing.
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_from, m_to);
    AddDayRangeTerm(c, m_layout.madeField, m_madeFrom, m_madeTo);
    AddTickedDepartmentsTerm(c, *m_departments);
    AddChoiceTerm(c, m_layout.staffField, m_staff);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_type);
    if (m_layout.memoLines.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("Memo"), m_memo->text());
    } else if (const QString memo = m_memo->text().trimmed(); !memo.isEmpty()) {
        // The memo of the bill or of one of its lines.
        c.sql(QStringLiteral(" AND ("));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral(" OR BlNo IN (SELECT BlNo FROM ") + m_layout.memoLines + QStringLiteral(" WHERE BlKindNo = "))
            .value(m_layout.kind)
            .sql(QStringLiteral(" AND "));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral("))"));
    }
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_maker);
    // Finds bills with at least one line of a chosen product. The kind is repeated inside the
    // subquery, since a line of another kind may carry the same bill number.
    if (const QStringList products = ChosenLookupKeys(m_product); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM ") + m_layout.productLines + QStringLiteral(" WHERE BlKindNo = "))
            .value(m_layout.kind)
            .sql(QStringLiteral(" AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    if (m_layout.moreTerms) m_layout.moreTerms(c);
    // Index 0 is "全部" and adds no term; index 3, for example, asks for state 2.
    if (const int state = m_state->currentIndex(); state > 0)
        c.sql(QStringLiteral(" AND ") + m_layout.stateField + QStringLiteral(" = ")).value(Variant(state - 1));
    if (const int examined = m_examine->currentIndex(); examined > 0)
        c.sql(QStringLiteral(" AND ExamineStateNo = ")).value(Variant(examined - 1));
    // The list above takes the panel's states, without narrowing again.
    {
        // setCurrentIndex would emit currentIndexChanged and call m_refreshList while the
        // condition for the new query is still being built.
        const QSignalBlocker quietState(m_listState), quietExamine(m_listExamine);
        m_listState->setCurrentIndex(m_state->currentIndex());
        m_listExamine->setCurrentIndex(m_examine->currentIndex());
    }
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_layout.kind);
}

} // namespace orvia::modules::purchasing
