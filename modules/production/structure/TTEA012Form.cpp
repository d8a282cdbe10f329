/*
 * Lists component lines of the bills of materials as records of their own and saves them one at a
 * time. TTEA012Rule checks a line, numbers a new one, asks the server whether the bill may change
 * before the write and has the layers refreshed after it. Before a new line reaches that rule, the
 * form's CheckBeforePost looks whether the bill already holds the component; if so, the quantity
 * is merged on the server and the ordinary save is stopped.
 */
#include "modules/production/structure/TTEA012Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Here a component line is the master record, unlike in the bill's own form, where it is a detail
// row. That is why the bill number is its ID and the audit check has to look up BOMNo.
class TTEA012Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("ID"); }

protected:
    TDataSet& line() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(line(), QStringLiteral("BOMNo,InclusivePrdNo,RationNum,DrawWorkingProNo"));
            // The required check has run by now, so this is about the amount: 0 and negative
            // quantities are refused, and the message uses the field's display label.
            if (line().FieldByName(field("RationNum")).Value().toCurrency() <= Currency())
                throw EDatabaseError(QStringLiteral("\"%1\" 必须大于零！").arg(line().FieldByName(field("RationNum")).DisplayLabel()));
            // Comes after the required check because the numbering looks up the lines of BOMNo,
            // which must be filled. An edited line keeps its numbers.
            if (SaveMode == SaveModes::Append) numberLine();
        }
        TDescribedRule::BeforeSave();
    }
    // The bill the line belongs to, as its editor would: not when audited; the layers walked after the write.
    void BeforeAppendPost() override { queueChangeable(); }
    void BeforeEditPost() override { queueChangeable(); }
    void BeforeDeleteBill() override
    {
        // The check goes before the base class's delete work, so a refusal comes before anything
        // is removed.
        queueChangeable();
        TDescribedRule::BeforeDeleteBill();
    }
    void AfterAppendPost() override { queueLayers(); }
    void AfterEditPost() override { queueLayers(); }
    void AfterDeleteSave() override { queueLayers(); }

private:
    // Needs the line's old and new field values, so it belongs before the post.
    void queueChangeable()
    {
        const TField& bom = line().FieldByName(field("BOMNo"));
        // A line moved to another bill leaves one: neither may be audited.
        QStringList boms{bom.AsString().trimmed()};
        // A line moved from B1 to B2 gives the list B2, B1 and two checks. An unmoved line gives
        // one, and so does a new line, whose old value is null.
        if (!bom.OldValue().isNull() && bom.OldValue().toString().trimmed() != boms.first()) boms << bom.OldValue().toString().trimmed();
        for (const QString& no : boms)
            bills::callProcedure(*Connection(), QStringLiteral("CheckBomChangeable;1"), {{QStringLiteral("@BOMNo"), no}});
    }
    // Called after the write, because the walk over the bills has to see the line as it now
    // stands, or see it gone.
    void queueLayers() { bills::callProcedure(*Connection(), QStringLiteral("RefreshBomLayers;1"), {}); }
    // A new line is its bill's last, with a line identity of its own.
    void numberLine()
    {
        auto last = bills::openRows(*Connection(), QStringLiteral("SELECT MAX(RowNo) AS LastRowNo, MAX(RowMark) AS LastRowMark FROM TEA012 WHERE BOMNo = :BOMNo"),
                                    {{field("BOMNo"), Variant(line().FieldByName(field("BOMNo")).AsString().trimmed())}});
        const int rowNo = last->Eof() || last->Fields(0).IsNull() ? 0 : last->Fields(0).AsInteger();
        const int rowMark = last->Eof() || last->Fields(1).IsNull() ? 0 : last->Fields(1).AsInteger();
        // Fields can be set only while the record is being edited, and the dataset may be back in
        // browse state by the time the rule runs.
        if (line().State() == dsBrowse) line().Edit();
        line().FieldByName(field("RowNo")).SetValue(Variant(rowNo + 1));
        line().FieldByName(field("RowMark")).SetValue(Variant(rowMark + 1));
    }
};

} // namespace

// There is no detail here: the line is the whole record, keyed by ID, with its bill as an ordinary
// lookup field. The list is ordered by bill and then by row number, so the lines of a bill stand
// together.
TBillFormDescriptor TTEA012Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = field("ID");
    d.Master = {field("TEA012"), QStringLiteral("SELECT * FROM TEA012"),
                QStringLiteral("BOMNo,RowNo,RowMark,InclusivePrdNo,RationNum,DrawWorkingProNo"), field("ID")};
    d.Result = {field("VEA012"), QStringLiteral("SELECT * FROM VEA012"), {}, QStringLiteral("BOMNo,RowNo")};
    d.Lookups = {{field("BOMNo"), field("TEA011")}, {field("DrawWorkingProNo"), field("TEA001")}, {field("InclusivePrdNo"), field("TAF068")}};
    d.QuantityFields = {field("RationNum")};
    d.Rule = RuleOf<TTEA012Rule>();
    return d;
}

TTEA012Form::TTEA012Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEA012Form"));
    setWindowTitle(QStringLiteral("BOM明细表"));
    MasterEdit(field("BOMNo"), QStringLiteral("BOM编码:"));
    MasterEdit(field("DrawWorkingProNo"), QStringLiteral("领料工序:"));
    MasterEdit(field("RationNum"), QStringLiteral("定额数量:"));
    MasterEdit(field("InclusivePrdNo"), QStringLiteral("商品编码:"));
}

void TTEA012Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list that is already open, for instance one filled before the form was shown, is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// A component the bill already holds is not a second line: its quantity goes onto the line there, exactly,
// by the server under the bill's checks, and the entry ends as if saved.
bool TTEA012Form::CheckBeforePost()
{
    // The base class's checks come first, so an entry they refuse is never merged.
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    // Merging is for new lines; an edited line goes on to the ordinary save.
    if (FormState != FormStates::Append || !DataModule()) return true;
    const QString bom = datasetMaster.FieldByName(field("BOMNo")).AsString().trimmed();
    const QString component = datasetMaster.FieldByName(field("InclusivePrdNo")).AsString().trimmed();
    auto held = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TEA012 WHERE BOMNo = :BOMNo AND InclusivePrdNo = :InclusivePrdNo"),
                                {{field("BOMNo"), Variant(bom)}, {field("InclusivePrdNo"), Variant(component)}});
    // The bill does not hold the component yet, so the rule saves the line as a new one.
    if (held->Eof() || held->Fields(0).AsInteger() == 0) return true;
    const TField& ration = datasetMaster.FieldByName(field("RationNum"));
    try {
        // With 2 on the line and 3 entered, the bill keeps one line, with 5. If the server
        // refuses, its message is shown and the dialog stays open with the entry intact.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("MergeBomLine;1"),
                             {{QStringLiteral("@BOMNo"), bom},
                              {QStringLiteral("@InclusivePrdNo"), component},
                              {QStringLiteral("@RationNum"), ration.IsNull() ? Variant::null() : Variant(ration.Value().toCurrency())}});
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Drops the pending new record, whose quantity is already on the existing line. The dialog
    // then closes and the list is read again to show the new sum.
    Cancel(false);
    CloseInputDialog();
    Query(QStringLiteral("1=1"));
    datasetResult.Locate(field("BOMNo"), Variant(bom));
    // False although the merge succeeded: true would let the save go on after the entry has been
    // dropped.
    return false;
}

} // namespace orvia::modules::production
