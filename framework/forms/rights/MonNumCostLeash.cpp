/*
 * Hides money, number and cost values that the operator may not see on a form. CreatLeashList
 * turns the built-in rows for the form code into one entry per data set name, each with its three
 * field lists; SetFieldLeash then gets the operator's rights from the account set and hides
 * fields, grid columns, labels and edits. The list must be built before SetFieldLeash, which does
 * nothing with an empty one. Answers are kept twice: the last one for the whole process, and as
 * flags in the entries.
 */
#include "framework/forms/rights/MonNumCostLeash.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/rights/MonNumCostTables.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QLineEdit>

namespace orvia {

namespace {

// The visibility last read, kept for the process: one question per operator
// and object in a row of calls (the answer does not depend on the handle).
struct StateRead {
    int loginId = -1;
    int objectNo = 0;
    TvqDM* dataModule = nullptr;
    bool allVisible = true;
    // False by default, so a restricted operator for whom the procedure returns no row sees none
    // of the three kinds.
    bool sum = false, num = false, cost = false;
};

StateRead& lastRead()
{
    static StateRead read;
    return read;
}

// The first row of the table whose first item is the code.
QStringList rowOf(const QString& table, const QString& code, QChar separator, Qt::CaseSensitivity cs)
{
    // The items come back untrimmed and with the code still at index 0, so callers start at 1.
    // With ',' as separator, "F1,LabA;F2,LabB,LabC;" and the code "F2" give "F2", "LabB", "LabC".
    for (const QString& row : table.split(u';', Qt::SkipEmptyParts)) {
        const QStringList items = row.split(separator);
        if (!items.isEmpty() && items.first().trimmed().compare(code.trimmed(), cs) == 0) return items;
    }
    return {};
}

// Any kind other than 1 and 2 lands in the cost fields; the callers pass 1 to 3.
QString& fieldsOfKind(TMonNumCostEntry& e, int kind)
{
    return kind == 1 ? e.MoneyFields : kind == 2 ? e.NumFields : e.CostFields;
}

void apply(TvqRootForm& form, TMonNumCostEntry& e, bool sum, bool num, bool cost)
{
    if (!e.DataSet) return;
    SetFieldsVisible(*e.DataSet, e.MoneyFields, sum);
    SetFieldsVisible(*e.DataSet, e.NumFields, num);
    SetFieldsVisible(*e.DataSet, e.CostFields, cost);
    // A hidden field leaves every grid of the form bound to its data set.
    for (TDBGrid* grid : form.findChildren<TDBGrid*>()) {
        if (grid->DataSet() != e.DataSet) continue;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TColumn& c = grid->Columns()[i];
            // Both marks are needed: a field that is invisible for some other reason has no Tag
            // -1, and its column is left as it is. Columns without a field in the data set are
            // skipped too.
            if (const TField* f = e.DataSet->FindField(c.FieldName()); f && f->Tag() == -1 && !f->Visible()) {
                c.SetVisible(false);
                c.SetTag(-1);
            }
        }
    }
}

} // namespace

void FreeMonNumCostList(std::unique_ptr<TMonNumCostList>& list) { list.reset(); }

// Afterwards the list is never null but may be empty, when no row names a data set of the form.
// The entries point to the form's data sets without owning them, so the list must not be used
// after those are gone.
void CreatLeashList(TvqRootForm& form, const QString& formCode, std::unique_ptr<TMonNumCostList>& list)
{
    FreeMonNumCostList(list);
    list = std::make_unique<TMonNumCostList>();
    for (int kind = 1; kind <= 3; ++kind) AddMonNumCostEntries(form, formCode, kind, *list);
}

TDataSet* FindFormDataSet(TvqRootForm& form, const QString& name)
{
    for (TDataSet* ds : form.DataSets())
        if (ds && ds->Name().compare(name, Qt::CaseInsensitive) == 0) return ds;
    return nullptr;
}

int IndexOfMonNumCostEntry(const QString& name, const TMonNumCostList& list)
{
    // Case counts here but not in FindFormDataSet: a data set spelled two ways in the tables gets
    // two entries for the same object, and both are applied.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].DataSetName == name) return int(i);
    return -1;
}

void AddMonNumCostEntries(TvqRootForm& form, const QString& formCode, int kind, TMonNumCostList& list)
{
    // The row "F1-qryA,Price,Sum-qryB,*" gives qryA the fields "Price,Sum" and qryB every name of
    // the kind.
    const QStringList row = rowOf(MonNumCostFieldTable(kind), formCode, u'-', Qt::CaseInsensitive);
    for (qsizetype i = 1; i < row.size(); ++i) {
        const qsizetype comma = row[i].indexOf(u',');
        const QString name = comma < 0 ? QString() : row[i].left(comma).trimmed();
        QString fields = comma < 0 ? QString() : row[i].mid(comma + 1).trimmed();
        if (fields == u"*") fields = MonNumCostFieldNames(kind);
        if (const int at = IndexOfMonNumCostEntry(name, list); at >= 0) {
            // Replaces rather than appends: if a row names the same data set twice, the later
            // field list counts. Lists of the other kinds in the entry stay.
            fieldsOfKind(list[size_t(at)], kind) = fields;
            list[size_t(at)].AppliedHandleNo = -1;
            continue;
        }
        // An item without a comma has an empty name and ends here, so no entry ever has an empty
        // name.
        TDataSet* ds = name.isEmpty() ? nullptr : FindFormDataSet(form, name);
        if (!ds) continue;
        TMonNumCostEntry e;
        e.DataSetName = name;
        e.DataSet = ds;
        fieldsOfKind(e, kind) = fields;
        list.push_back(std::move(e));
    }
}

void SetFieldsVisible(TDataSet& dataSet, const QString& fieldList, bool visible)
{
    // Fields are never shown again from here, so a right gained later takes effect only on newly
    // created fields.
    if (visible) return;
    for (const QString& name : fieldList.split(u',', Qt::SkipEmptyParts))
        if (TField* f = dataSet.FindField(name.trimmed())) {
            f->SetVisible(false);
            // apply looks for this mark to find the grid columns to hide; it overwrites any other
            // use of the field's Tag.
            f->SetTag(-1);
        }
}

void HideLeashControls(QWidget& form, const QString& formCode, int kind, bool visible, int handleNo)
{
    (void)handleNo;
    if (visible) return;
    const QStringList row = rowOf(MonNumCostLabelTable(kind), formCode, u',', Qt::CaseSensitive);
    for (qsizetype i = 1; i < row.size(); ++i) {
        const QString name = row[i].trimmed();
        // Every label or edit of that name goes, at any depth in the form; a widget of another
        // type with the same name stays.
        for (QWidget* w : form.findChildren<QWidget*>(name))
            if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)) w->hide();
    }
}

void SetFieldLeash(TvqRootForm& form, int handleNo, const QString& formCode, TMonNumCostList* list)
{
    // Labels and edits depend on this too: without at least one entry they are not touched.
    if (!list || list->empty()) return;
    const auto hideControls = [&](bool sum, bool num, bool cost) {
        HideLeashControls(form, formCode, 1, sum, handleNo);
        HideLeashControls(form, formCode, 2, num, handleNo);
        HideLeashControls(form, formCode, 3, cost, handleNo);
    };
    // The loop at the end stamps the whole list with one handle, so the first entry answers for
    // the others. This path hides again without asking the account set, which also covers grid
    // columns created since the last call.
    if (list->front().AppliedHandleNo == handleNo) {
        for (TMonNumCostEntry& e : *list) {
            apply(form, e, e.MoneyVisible, e.NumVisible, e.CostVisible);
            hideControls(e.MoneyVisible, e.NumVisible, e.CostVisible);
        }
        return;
    }
    TvqDM* dm = form.DataModule() ? form.DataModule() : TvqDM::Instance();
    if (!dm) return;
    StateRead& read = lastRead();
    const int loginId = dm->LoginInfo.LoginID;
    // The defaults never match, because `dm` is not null here. A change of handle alone reuses the
    // last answer.
    if (read.objectNo != form.ObjectNo || read.loginId != loginId || read.dataModule != dm) {
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QStringLiteral("GetMonNumCostState;1"));
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
        proc.Parameters().ParamByName(QStringLiteral("@ObjectNo")).SetValue(form.ObjectNo);
        proc.Parameters().ParamByName(QStringLiteral("@handleNo")).SetValue(handleNo);
        proc.Open();
        // Replaces the kept answer only after everything is read, so a failing procedure leaves
        // the earlier one whole.
        StateRead fresh;
        fresh.loginId = loginId;
        fresh.objectNo = form.ObjectNo;
        fresh.dataModule = dm;
        fresh.allVisible = proc.Parameters().ParamByName(QStringLiteral("@Success")).Value.toInt() != 0;
        if (!fresh.allVisible && !proc.IsEmpty()) {
            proc.First();
            fresh.sum = proc.FieldByName(QStringLiteral("SUM")).AsBoolean();
            fresh.num = proc.FieldByName(QStringLiteral("Num")).AsBoolean();
            fresh.cost = proc.FieldByName(QStringLiteral("Cost")).AsBoolean();
        }
        read = fresh;
    }
    // With `allVisible` false and a row of SUM true, Num true, Cost false, only the cost fields
    // and the controls of kind 3 are hidden.
    const bool sum = read.allVisible || read.sum, num = read.allVisible || read.num, cost = read.allVisible || read.cost;
    for (TMonNumCostEntry& e : *list) {
        e.AppliedHandleNo = handleNo;
        e.MoneyVisible = sum;
        e.NumVisible = num;
        e.CostVisible = cost;
        // The entry is stamped before this test, so an unrestricted operator also takes the short
        // path on the next call with the same handle.
        if (read.allVisible) continue;
        apply(form, e, sum, num, cost);
        hideControls(sum, num, cost);
    }
}

} // namespace orvia
