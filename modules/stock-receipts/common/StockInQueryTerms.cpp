/*
 * Builds the controls of a stock-in query and turns what is chosen in them into SQL conditions.
 * The row builders name their widgets because query templates find controls by object name. Other
 * functions narrow one lookup by another choice, and the term functions append text that begins
 * with AND, so the condition must already hold something to join. Choices left at 0 or empty add
 * nothing. TCheckQueryRows reads the enabled state of its controls to decide which terms count,
 * unless the caller asks for the check state regardless.
 */
#include "modules/stock-receipts/common/StockInQueryTerms.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include "platform/ui/Edits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QLayout>
#include <QRadioButton>

namespace orvia::modules::stock_receipts {

namespace {

const char* const SourceKinds[] = {"TBC001", "TBC001_3", "TBC003_2", "TBC003_5", "TBC005", "TBC009_2", "TBC009_4", "TBC007",
                                   "TBC011",  "TEC005",   "TEC001_1", "TBC005_3", "TBC009_6", "TBC028_1", "TBC034", "TBC036"};

} // namespace

QButtonGroup* AddRadioRow(QFormLayout& rows, const QString& caption, const QString& name, const QStringList& items)
{
    // A radio group the query templates read and set by its item.
    auto* box = new TRadioGroup(QString(), rows.parentWidget());
    box->setObjectName(name);
    box->setFlat(true);
    box->setItems(items);
    box->setColumns(int(items.size()));
    box->layout()->setContentsMargins(0, 0, 0, 0);
    auto* group = box->findChild<QButtonGroup*>();
    // The id is appended as text: wwRadioGroup1 gives wwRadioGroup10, wwRadioGroup11 and so on, so
    // reordering the items changes which choice a name stands for.
    for (QAbstractButton* b : group->buttons()) b->setObjectName(name + QString::number(group->id(b)));
    box->setItemIndex(0);
    rows.addRow(caption, box);
    return group;
}

TvqLookUpComboBox2* AddSourceKindRow(QFormLayout& rows, const QString& name)
{
    TvqLookUpComboBox2* kinds = purchasing::AddLookupRow(rows, QStringLiteral("转入种类:"), name, QStringLiteral("TAS030"));
    QStringList offered;
    for (const char* k : SourceKinds) offered << QStringLiteral("ID='%1'").arg(QLatin1String(k));
    kinds->setFilter(u'(' + offered.join(QStringLiteral(" or ")) + u')');
    kinds->setFiltered(true);
    return kinds;
}

// Matches the whole kind, ignoring case, and does not cut the suffix by rule: tbc009_4 gives
// TBC009, an unlisted kind an empty string. The fixed list is what lets a caller put the result
// into SQL as a table name.
QString SourceBillTable(const QString& kind)
{
    static const std::pair<const char*, const char*> tables[] = {
        {"TBC001", "TBC001"},   {"TBC001_3", "TBC001"}, {"TBC003_2", "TBC003"}, {"TBC003_5", "TBC003"}, {"TBC005", "TBC005"},
        {"TBC005_3", "TBC005"}, {"TBC007", "TBC007"},   {"TBC009_2", "TBC009"}, {"TBC009_4", "TBC009"}, {"TBC009_6", "TBC009"},
        {"TBC011", "TBC011"},   {"TBC028_1", "TBC028"}, {"TEC001_1", "TEC001"}};
    for (const auto& [k, t] : tables)
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QString::fromLatin1(t);
    return {};
}

void LinkSourceOperationTypes(QObject& owner, TvqLookUpComboBox2& kinds, TvqLookUpComboBox2& types)
{
    types.setEnabled(false);
    QObject::connect(&kinds, &TvqLookUpComboBox2::VQOnChange, &owner, [&kinds, &types] {
        // AddSourceOperationTypeTerm reads the chosen types without asking whether the box is
        // enabled, so clearing them here keeps types of the former kind out of the query.
        types.SetValue(QString());
        const QStringList chosen = purchasing::ChosenLookupKeys(&kinds);
        const bool one = chosen.size() == 1 && chosen.first().compare(u"TEC005", Qt::CaseInsensitive) != 0;
        types.setEnabled(one);
        // The key becomes part of the filter text, so quotes are dropped to keep the literal
        // closed. TBC003_2 alone gives BlKindNo = 'TBC003_2'; two kinds give an empty filter and a
        // disabled box.
        types.setFilter(one ? QStringLiteral("BlKindNo = '%1'").arg(chosen.first().toUpper().remove(u'\'')) : QString());
        types.setFiltered(one);
    });
}

// Adds nothing unless exactly one kind with a known table and at least one type are chosen. For
// TBC009_2 the subquery reads TBC009; valueList brings its own parentheses, and the last one here
// closes the subquery.
void AddSourceOperationTypeTerm(TSqlCondition& c, const TvqLookUpComboBox2* kinds, const TvqLookUpComboBox2* types)
{
    const QStringList chosen = purchasing::ChosenLookupKeys(kinds);
    if (chosen.size() != 1) return;
    const QString table = SourceBillTable(chosen.first());
    if (table.isEmpty()) return;
    if (const QStringList wanted = purchasing::ChosenLookupKeys(types); !wanted.isEmpty())
        c.sql(QStringLiteral(" AND ShiftToBN IN (SELECT BlNo FROM %1 WHERE OperationTypeNo IN ").arg(table)).valueList(wanted).sql(QStringLiteral(")"));
}

void OfferPartiesOfKind(TvqLookUpComboBox2& parties, int kind)
{
    parties.SetValue(QString());
    parties.setEnabled(kind != 0);
    // Type 3 passes for both kind 1 and kind 2, so such a party is offered in either list. Kind 0
    // also lands in the last branch, but its text has no effect because filtering is switched off
    // below.
    parties.setFilter(kind == 1   ? QStringLiteral("(CAUnitTypeNo = 1) or (CAUnitTypeNo = 3)")
                      : kind == 2 ? QStringLiteral("(CAUnitTypeNo = 2) or (CAUnitTypeNo = 3)")
                                  : QStringLiteral("(SquareManTypeNo = 'GS')"));
    parties.setFiltered(kind != 0);
}

void AddPartyTerms(TSqlCondition& c, int kind, const TvqLookUpComboBox2* parties)
{
    if (kind == 1 || kind == 2) c.sql(QStringLiteral(" AND SquareManTypeNo = 'WLDW'"));
    else if (kind == 3) c.sql(QStringLiteral(" AND SquareManTypeNo = 'GS'"));
    // Chosen parties replace the type test. With none chosen, kind 2 for example takes the parties
    // of type 2 or 3 whose StopUseState is 1, while kinds 0 and 3 add no party condition.
    if (const QStringList chosen = purchasing::ChosenLookupKeys(parties); !chosen.isEmpty())
        c.sql(QStringLiteral(" AND CAUnitNo IN ")).valueList(chosen);
    else if (kind == 1 || kind == 2)
        c.sql(QStringLiteral(" AND CAUnitNo IN (SELECT CAUnitNo FROM TAF071 WHERE (CAUnitTypeNo = "))
            .value(kind)
            .sql(QStringLiteral(" OR CAUnitTypeNo = 3) AND StopUseState = 1)"));
}

void AddAffirmStateTerm(TSqlCondition& c, int choice)
{
    // A NULL state counts as unconfirmed; AffirmState = 0 alone would drop those rows, since a
    // comparison with NULL is never true in SQL.
    if (choice == 1) c.sql(QStringLiteral(" AND (AffirmState = 0 OR AffirmState IS NULL)"));
    else if (choice == 2) c.sql(QStringLiteral(" AND AffirmState = 1"));
}

void AddDayCondition(TVQQueryTemplateDlg& dialog, const QString& field, const purchasing::TDayRangeEdits& days, const QWidget* label)
{
    // The dialog gets object names, not pointers, so the edits and the label must be named before
    // this call; a null label passes an empty name.
    dialog.AddTemplateCondition(field, days.from->objectName(), label ? label->objectName() : QString(), days.to->objectName());
}

void OfferDepotsOfCompanies(QObject& owner, TvqLookUpComboBox2& companies, TvqLookUpComboBox2& depots, bool clear)
{
    // The filter is set when the company choice changes, not by this call itself. Companies A and
    // B give AscrpComNo = 'A' or AscrpComNo = 'B'; with `clear` false this handler leaves the
    // depot value alone.
    QObject::connect(&companies, &TvqLookUpComboBox2::VQOnChange, &owner, [&companies, &depots, clear] {
        if (clear) depots.SetValue(QString());
        QStringList terms;
        for (const QString& company : purchasing::ChosenLookupKeys(&companies))
            terms << QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company);
        depots.setFilter(terms.join(QStringLiteral(" or ")));
        depots.setFiltered(!terms.isEmpty());
    });
}

void OfferDepartmentTreeStaff(TvqLookUpComboBox2& staff, const TvqRootForm& form, const TvqLookUpComboBox2& departments)
{
    new TDepartmentStaffOffer(
        staff, [&form]() -> TADOConnection* { return form.DataModule() ? &form.DataModule()->DBConn : nullptr; },
        [&departments](TADOConnection& connection) -> std::optional<QString> {
            const QStringList chosen = purchasing::ChosenLookupKeys(&departments);
            if (chosen.isEmpty()) return std::nullopt;
            TSqlCondition served(QStringLiteral("DeptV"));
            // Starts from a false term so that the departments can be joined with OR, and opens
            // each with 1=1 so that a tree term led by AND fits. Two departments give (1=0 OR (1=1
            // …) OR (1=1 …)).
            served.sql(QStringLiteral("(1=0"));
            for (const QString& dept : chosen) {
                served.sql(QStringLiteral(" OR (1=1"));
                purchasing::AddDeptTreeTerm(served, QStringLiteral("DeptNo"), dept, connection);
                served.sql(QStringLiteral(")"));
            }
            return DepartmentStaffFilter(connection, served.sql(QStringLiteral(")")));
        });
}

void AddStockInConditions(TVQQueryTemplateDlg& dialog, QWidget& panel, const purchasing::TDayPairChoice& days)
{
    dialog.AddPanelConditions(panel, {{"BlNo", "edtBillNO", ""},
                                      {"ComNo", "QComNo", ""},
                                      {"DeptNo", "cbbdpt", ""},
                                      {"EmpNo", "cbbemp", ""},
                                      {"OperationTypeNo", "QOperationTypeNo", ""}});
    // The pair has a fixed meaning here: firstDays must be the row for OperationDt and secondDays
    // the row for BlDt, or the ranges would be tied to the wrong fields.
    AddDayCondition(dialog, QStringLiteral("OperationDt"), days.firstDays, days.first);
    AddDayCondition(dialog, QStringLiteral("BlDt"), days.secondDays, days.second);
    dialog.AddPanelConditions(panel, {{"RecManNo", "QRecManNo", ""},
                                      {"Batch", "QBatch", ""},
                                      {"ContractNo", "QContractNo", ""},
                                      {"Memo", "QMemo", ""},
                                      {"CAUnitTypeNo", "QSquareManTypeNo", ""},
                                      {"CAUnitNo", "cbbcust", ""},
                                      {"PrdWithinNo", "QPrdWithinNo", ""},
                                      {"ShiftToBlKindNo", "ShiftToBlKindNo", ""},
                                      {"ShiftToBN", "ShiftToBN", ""},
                                      {"ShiftOperTypeNo", "QShiftOperTypeNo", ""},
                                      {"DepotNo", "QDepotNo", ""},
                                      {"AffirmState", "QRadioGroupState", ""}});
}

bool DepotChecksArrivals(TADOConnection& connection, const QString& depot)
{
    auto mark = bills::openRows(connection, QStringLiteral("SELECT InDepotCheckMark FROM TAF062 WHERE DepotNo = :No"),
                                {{QStringLiteral("No"), depot}});
    return !mark->IsEmpty() && mark->Fields(0).AsInteger() == 1;
}

TCheckQueryRows AddCheckQueryRows(QFormLayout& rows, TADOConnection* connection)
{
    TCheckQueryRows check;
    check.rows = &rows;
    check.firstRow = rows.rowCount();
    check.state = AddRadioRow(rows, QStringLiteral("检验状态:"), QStringLiteral("wwRadioGroup1"),
                              {QStringLiteral("全部"), QStringLiteral("待 检 验"), QStringLiteral("已 检 验")});
    check.inspectors = purchasing::AddLookupRow(rows, QStringLiteral("检验人:"), QStringLiteral("QCheckupManName"), QStringLiteral("TAF074"));
    check.times = purchasing::AddDayRangeRow(rows, QStringLiteral("检验时间:"), QStringLiteral("QCheckupCompTimeFrom"),
                                             QStringLiteral("QCheckupCompTimeTo"), connection);
    if (QLayoutItem* label = rows.itemAt(rows.rowCount() - 1, QFormLayout::LabelRole)) {
        check.timesLabel = label->widget();
        if (check.timesLabel) check.timesLabel->setObjectName(QStringLiteral("LQCheckupCompTimeFrom"));
    }
    check.quality = AddRadioRow(rows, QStringLiteral("合格状态:"), QStringLiteral("wwRadioGroup2"),
                                {QStringLiteral("全部"), QStringLiteral("无不合格"), QStringLiteral("有不合格")});
    check.endRow = rows.rowCount();
    // The handler keeps its own copy of the struct, so the copy is taken after the last field is
    // set and the caller may move or drop the returned one. idClicked follows a click, not
    // setChecked, so code that checks a button that way must call EnableState itself.
    const TCheckQueryRows shared = check;
    QObject::connect(check.state, &QButtonGroup::idClicked, check.state, [shared] { shared.EnableState(shared.state->button(0)->isEnabled()); });
    check.EnableState(true);
    return check;
}

void TCheckQueryRows::SetShown(bool shown) const
{
    for (int row = firstRow; row < endRow; ++row) rows->setRowVisible(row, shown);
}

// isHidden tells whether the row itself was hidden, while isVisible would also be false as long as
// the dialog is not on screen.
bool TCheckQueryRows::Shown() const { return !state->button(0)->parentWidget()->isHidden(); }

void TCheckQueryRows::EnableState(bool on) const
{
    for (QAbstractButton* b : state->buttons()) b->setEnabled(on);
    const bool checked = on && state->checkedId() == 2;
    inspectors->setEnabled(checked);
    times.from->setEnabled(checked);
    times.to->setEnabled(checked);
}

void TCheckQueryRows::EnableQuality(bool on) const
{
    for (QAbstractButton* b : quality->buttons()) b->setEnabled(on);
}

void TCheckQueryRows::AddTerms(TSqlCondition& c, bool stateAlways) const
{
    // With `stateAlways` the choice counts even while its row is hidden or disabled. Choice 1
    // includes rows whose mark is NULL.
    if (stateAlways || (state->button(0)->isEnabled() && Shown())) {
        if (state->checkedId() == 1) c.sql(QStringLiteral(" AND ((CheckupCompMark = 0) OR (CheckupCompMark IS NULL))"));
        else if (state->checkedId() == 2) c.sql(QStringLiteral(" AND CheckupCompMark = 1"));
    }
    // Quality looks at the enabled state alone, not at Shown. Its tests have no NULL branch, so a
    // row without an EligibileStateNo matches neither choice 1 nor choice 2.
    if (quality->button(0)->isEnabled()) {
        if (quality->checkedId() == 1) c.sql(QStringLiteral(" AND EligibileStateNo = 1"));
        else if (quality->checkedId() == 2) c.sql(QStringLiteral(" AND EligibileStateNo = 0"));
    }
}

void TCheckQueryRows::AddCompletionTerms(TSqlCondition& c) const
{
    // Relies on EnableState having run after the last change of the check state: it enables these
    // edits for choice 2 and turns them off for 0 and 1.
    if (inspectors->isEnabled()) purchasing::AddChoiceTerm(c, QStringLiteral("CheckupManNo"), inspectors);
    if (times.from->isEnabled()) purchasing::AddDayRangeTerm(c, QStringLiteral("CheckupCompTime"), times.from, times.to);
}

} // namespace orvia::modules::stock_receipts
