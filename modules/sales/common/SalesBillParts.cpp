/*
 * Ties the sales price bills to the closing of periods and builds the terms of their list queries.
 * OpenToChange asks whether the bill's date is still open and hands parties and date to the form's
 * rule; at the save, TSalesDatedRule queues the server's own check after an append or edit is
 * posted and before a delete. The term builders append " AND ..." to a condition that must already
 * hold a first term, and add nothing for an empty input.
 */
#include "modules/sales/common/SalesBillParts.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>

namespace orvia::modules::sales {

TSalesDatedRule::TSalesDatedRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                 TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

QString TSalesDatedRule::SavedBillNo() const { return GetBillNo().toStringOr(QString()).trimmed(); }

void TSalesDatedRule::BeforeDeleteBill()
{
    // Queued before the base class does its part of the delete, so that the check comes ahead of
    // whatever that part adds to the batch.
    QueueClosedMonth();
    TDescribedRule::BeforeDeleteBill();
}

void TSalesDatedRule::QueueClosedMonth()
{
    const QString no = SavedBillNo();
    // Without a bill number there is nothing to check: no call is queued and the save goes on.
    if (no.isEmpty()) return;
    bills::callProcedure(*Connection(), QStringLiteral("CheckClosedMonth;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(BlKindNo())}, {QStringLiteral("@BlNo"), Variant(no)}});
}

bool OpenToChange(TvqBaseInputForm& form, const TDataSet& bill, const TBillParties& parties)
{
    // A missing or null field becomes an empty string and not a null Variant, so the rule gets its
    // parties as text.
    const auto text = [&bill](const char* name) {
        const TField* f = bill.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? Variant(f->AsString().trimmed()) : Variant(QString());
    };
    const TField* date = bill.FindField(QString::fromLatin1(parties.date));
    TvqDM* dm = form.DataModule();
    // A bill whose date field is missing or null skips the closing check and counts as open; the
    // rule below then gets a null date.
    if (date && !date->IsNull() && !checks::CheckDateAfterCheckout(date->AsDateTime(), dm ? &dm->DBConn : nullptr)) return false;
    if (TRule* rule = form.GetRule()) {
        rule->ComNo = text(parties.company);
        rule->DeptNo = text(parties.department);
        rule->EmpNo = text(parties.employee);
        // Cleared, as otherwise values set for an earlier bill would stay in the rule.
        rule->CustNo = rule->Money = Variant();
        rule->OperationType = text("OperationTypeNo");
        rule->BillDatetime = date && !date->IsNull() ? date->Value() : Variant();
        rule->CheckConstrainFlag = true;
    }
    return true;
}

void AddDayRange(TSqlCondition& c, const char* column, const TDateEdit* from, const TDateEdit* to)
{
    // Compared only when both ends are given. A single end makes an open range, and two equal days
    // pass as one whole day.
    if (!from->isEmpty() && !to->isEmpty() && from->date() > to->date())
        throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    if (!from->isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(from->date())));
    // The bound is the start of the next day, itself excluded: for 31 March the term reads < 1
    // April, so a bill stamped 31 March 18:00 is still found.
    if (!to->isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
}

void AddContains(TSqlCondition& c, const char* column, const QString& typed)
{
    if (const QString t = typed.trimmed(); !t.isEmpty())
        c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(LikeContainsPattern(t)).sql(QStringLiteral(" ESCAPE '\\'"));
}

// Empty parts are dropped, so a lookup with nothing chosen gives an empty list and not a single
// empty key, which AddChosen would turn into an IN term.
QStringList ChosenKeys(const TvqLookUpComboBox2* combo) { return TQueryConditionBuilder::ControlValue(*combo).split(u',', Qt::SkipEmptyParts); }

void AddChosen(TSqlCondition& c, const char* column, const TvqLookUpComboBox2* combo)
{
    if (const QStringList keys = ChosenKeys(combo); !keys.isEmpty()) c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(keys);
}

TSigleNaviTreeView* AddDepartmentTree(QFormLayout& rows, QWidget* parent, const char* name, const char* caption)
{
    auto* tree = new TSigleNaviTreeView(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->SetMutilCheck(true);
    tree->SetSQL(QStringLiteral("SELECT DeptNo AS ID, DeptNm AS Name, UP AS PID, NoPath, ListSn FROM TAF066 ORDER BY NoPath"));
    tree->setMinimumHeight(90);
    rows.addRow(QString::fromUtf8(caption), tree);
    return tree;
}

void FillDepartmentTree(TSigleNaviTreeView& tree, TvqBaseInputForm& form)
{
    // AddDepartmentTree only sets the query; the nodes come with this call. Without a data module
    // the tree stays unfilled.
    if (!form.DataModule()) return;
    tree.SetConnection(&form.DataModule()->DBConn);
    tree.FillTree();
}

void AddDepartmentTerm(TSqlCondition& c, const char* column, TSigleNaviTreeView& tree)
{
    // No ticked node means no restriction by department, not an empty result.
    if (tree.GetValues().isEmpty()) return;
    const TSqlCondition departments =
        tree.GetCondition(QString::fromLatin1(column), QStringLiteral("DeptNo"), QStringLiteral("NoPath"), QStringLiteral("TAF066"));
    c.sql(QStringLiteral(" AND "));
    // The text is taken over together with its parameters, which its placeholders need.
    c.statement(departments.Text(), departments.Params());
}

} // namespace orvia::modules::sales
