/*
 * Builds three link-editing forms from one generic form and one generic save rule, both steered by
 * a TBudgetLinkTable of names. Each concrete form hands its static table to TBudgetLinkForm, which
 * turns it into a descriptor (edit through the table, list through the view), adds the lookups and
 * later creates the rule. On a save the rule takes the required fields and the unique pair from
 * that same table. Form and rule hold the table by reference, so it must outlive both, as the
 * function-local statics do.
 */
#include "modules/expenses/budgets/links/TBudgetLinkForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::budgets {

namespace {

QString latin(const char* text) { return QString::fromLatin1(text); }

class TBudgetLinkRule : public TDescribedRule {
public:
    TBudgetLinkRule(const TBudgetLinkTable& table, TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                    TADODataSet* result)
        : TDescribedRule(connection, descriptor, master, nullptr, result), m_table(table)
    {
    }
    QString GetBillNoField() override { return QStringLiteral("ID"); }

protected:
    void BeforeSave() override
    {
        // A delete skips both checks, so a link with blank fields can still be removed. The tests
        // below look at the first character: "" turns a check off, whereas a null pointer would be
        // dereferenced.
        if (SaveMode != SaveModes::Delete) {
            TDataSet& link = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            if (*m_table.required) checks::CheckRequiredFields(link, latin(m_table.required));
            if (*m_table.uniquePair) checkPair(link);
        }
        // The inherited step comes last, so an exception from the checks above ends the save
        // before it runs.
        TDescribedRule::BeforeSave();
    }

private:
    // The row itself is no duplicate of its own pair.
    void checkPair(TDataSet& link)
    {
        // Needs two names parted by a comma without blanks, as both parts go into the SQL as
        // column names. For TAC002 the query becomes SELECT ID FROM TAC002 WHERE BudgetKindNo = :A
        // AND BudgetSubjectNo = :B, with the row's values bound as parameters.
        const QStringList pair = latin(m_table.uniquePair).split(u',');
        const TField& id = link.FieldByName(QStringLiteral("ID"));
        auto same = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT ID FROM %1 WHERE %2 = :A AND %3 = :B").arg(latin(m_table.table), pair[0], pair[1]),
                                    {{QStringLiteral("A"), Variant(expenses::textOf(link, pair[0].toLatin1().constData()))},
                                     {QStringLiteral("B"), Variant(expenses::textOf(link, pair[1].toLatin1().constData()))}});
        // A row without an ID is new, so any hit is a duplicate. An edited row 7 that keeps its
        // pair finds itself and passes; a hit with ID 9 throws.
        for (same->First(); !same->Eof(); same->Next())
            if (id.IsNull() || same->Fields(0).AsString() != id.AsString()) throw EDatabaseError(QStringLiteral("该关联已经存在。"));
    }

    const TBudgetLinkTable& m_table;
};

} // namespace

// Static because the constructor calls it for the base class before m_table is bound. Master and
// result are both keyed by ID, the field the rule also names in GetBillNoField.
TBillFormDescriptor TBudgetLinkForm::Describe(const TBudgetLinkTable& table)
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    d.Master = {latin(table.table), QStringLiteral("SELECT * FROM %1").arg(latin(table.table)), latin(table.fields), QStringLiteral("ID")};
    d.Result = {latin(table.view), QStringLiteral("SELECT * FROM %1").arg(latin(table.view)), {}, QStringLiteral("ID")};
    return d;
}

TBudgetLinkForm::TBudgetLinkForm(const TBudgetLinkTable& table, const QString& caption, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(table), parent), m_table(table)
{
    setObjectName(latin(table.table) + QStringLiteral("Form"));
    setWindowTitle(caption);
    // The captions are Chinese and need UTF-8; field and table names are plain ASCII, for which
    // latin() is enough.
    for (const auto& [field, codeTable, label] : table.lookups) MasterLookup(latin(field), latin(codeTable), QString::fromUtf8(label));
}

std::unique_ptr<TRule> TBudgetLinkForm::CreateRule()
{
    // The rule gets the addresses of this form's own datasets, so it must not be used after the
    // form is gone.
    return std::make_unique<TBudgetLinkRule>(m_table, DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TBudgetLinkForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition 1=1 holds for each row, so the list starts unrestricted. It is skipped when
    // the inherited show has already opened the list.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// Labels and hides columns in the result list alone. The hidden names are pooled from the three
// forms; where a view lacks a column, FindField gives null and the name is skipped.
void TBudgetLinkForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, latin(m_table.view));
    // The list shows the names; the numbers behind them stay hidden.
    for (const char* number : {"ID", "BudgetKindNo", "BudgetSubjectNo", "ChargeSubjectNo", "BillTypeNo", "RushSubjectNo", "HandSubjectNo",
                               "TAC003_StopUseState", "TAC001_StopUseState"})
        if (TField* f = dataSet.FindField(latin(number))) f->SetVisible(false);
}

const TBudgetLinkTable& TTAC002Form::Table()
{
    // The code differs from the table name here: GetBlKindNo returns TAC002_1, while TAC002 is
    // read, written and checked for duplicates.
    static const TBudgetLinkTable table{"TAC002_1", "TAC002", "VAC002", "BudgetKindNo,BudgetSubjectNo", "BudgetKindNo,BudgetSubjectNo",
                                        "BudgetKindNo,BudgetSubjectNo",
                                        {{"BudgetKindNo", "TAC003", "预算种类:"}, {"BudgetSubjectNo", "TAC001_2", "预算科目:"}}};
    return table;
}

TTAC002Form::TTAC002Form(QWidget* parent) : TBudgetLinkForm(Table(), QStringLiteral("预算种类预算科目关联设置"), parent) {}

// Replaces the inherited filter unless all records are wanted. A link with kind state 1 and
// subject state 0 fails the first condition and meets the second. Both read state columns that
// DataSetOpened hides, so VAC002 must go on supplying them.
void TTAC002Form::ApplyResultFilter()
{
    TBudgetLinkForm::ApplyResultFilter();
    if (UseView() == TUseView::All) return;
    datasetResult.SetFiltered(false);
    datasetResult.SetFilter(UseView() == TUseView::InUse ? QStringLiteral("TAC003_StopUseState<>0 and TAC001_StopUseState<>0")
                                                         : QStringLiteral("TAC003_StopUseState=0 or TAC001_StopUseState=0"));
    datasetResult.SetFiltered(true);
}

const TBudgetLinkTable& TTAC005Form::Table()
{
    // Both check lists are "", so BeforeSave goes straight to the inherited step.
    static const TBudgetLinkTable table{"TAC005", "TAC005", "VAC005", "BudgetSubjectNo,ChargeSubjectNo,RushSubjectNo,HandSubjectNo", "", "",
                                        {{"BudgetSubjectNo", "TAC001", "费用科目:"},
                                         {"ChargeSubjectNo", "TAF134", "会计科目:"},
                                         {"RushSubjectNo", "TAF134", "冲销科目:"},
                                         {"HandSubjectNo", "TAF134", "挂帐科目:"}}};
    return table;
}

TTAC005Form::TTAC005Form(QWidget* parent) : TBudgetLinkForm(Table(), QStringLiteral("费用科目与会计科目的关联设置"), parent) {}

// The bill types are kept per expense subject, under the column the claims read.
const TBudgetLinkTable& TTAC007Form::Table()
{
    // ChargeSubjectNo holds a budget subject from TAC001_2 here, whereas TAC005 looks the same
    // name up in TAF134, so the two columns must not be matched by name.
    static const TBudgetLinkTable table{"TAC007", "TAC007", "VAC007", "ChargeSubjectNo,BillTypeNo", "ChargeSubjectNo,BillTypeNo", "ChargeSubjectNo,BillTypeNo",
                                        {{"ChargeSubjectNo", "TAC001_2", "预算科目:"}, {"BillTypeNo", "TAC004", "票据类型:"}}};
    return table;
}

TTAC007Form::TTAC007Form(QWidget* parent) : TBudgetLinkForm(Table(), QStringLiteral("预算科目票据关联设置"), parent) {}

} // namespace orvia::modules::budgets
