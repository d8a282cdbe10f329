/*
 * Enters and lists current-account entries by hand, for all types or for one side only. The form
 * builds the boxes, presets a new record and carries values over from one new entry to the next;
 * its rule checks and completes the record before saving and asks the server's
 * CheckCurrentAccountBill around edits, saves and deletions. A Side passed to the constructor sets
 * the list's type, the rights object and the captions, and the two small forms at the end differ
 * only in that Side.
 */
#include "modules/current/entries/TTCC010_1Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLabel>

namespace orvia::modules::current {

namespace {

// Serves as bill kind, master table name, key counter and the @Kind of the server check, so these
// change together.
const QString EntryKind = QStringLiteral("TCC010");
// The fields a new entry takes over from the one saved before it. Amount, contract number and
// remark are not among them and start afresh.
const QStringList KeptFields = {QStringLiteral("ComNo"),         QStringLiteral("SquareManTypeNo"), QStringLiteral("SquareManNo"),
                                QStringLiteral("DeptNo"),        QStringLiteral("OperationEmpNo"),  QStringLiteral("GathPayTypeNo"),
                                QStringLiteral("OtherGathPayClsNo"), QStringLiteral("Orientation")};

// True as soon as one of the three numbers is filled. A field the record lacks counts as not
// filled.
bool held(const TDataSet& record)
{
    for (const char* mark : {"MoneyVerifyNo", "PayBN", "AdjustBN"})
        if (const TField* f = record.FindField(QString::fromLatin1(mark)); f && !f->AsString().trimmed().isEmpty()) return true;
    return false;
}

// Works on the form's own datasets. A new entry is put to the server only after its post, under
// "SAVED"; a changed one before and after it, so both the right to edit and the stored result are
// checked.
class TTCC010_1Rule : public TDescribedRule {
public:
    TTCC010_1Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list)
        : TDescribedRule(connection, d, master, nullptr, list)
    {
    }

protected:
    TDataSet& record() { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    Variant value(const char* field) { return record().FieldByName(QString::fromLatin1(field)).Value(); }

    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) {
            TDataSet& r = record();
            // Type 3 is the one that needs a class in OtherGathPayClsNo; the two field lists below
            // differ in that field alone.
            const bool other = r.FieldByName(QStringLiteral("GathPayTypeNo")).AsString().trimmed() == u"3";
            checks::CheckRequiredFields(r, other ? QStringLiteral("ComNo,DeptNo,OperationEmpNo,OperationDt,SquareManTypeNo,SquareManNo,"
                                                                  "GathPayTypeNo,OtherGathPayClsNo,Orientation,Sum,RecManNo")
                                                 : QStringLiteral("ComNo,DeptNo,OperationEmpNo,OperationDt,SquareManTypeNo,SquareManNo,"
                                                                  "GathPayTypeNo,Orientation,Sum,RecManNo"));
            const int orientation = r.FieldByName(QStringLiteral("Orientation")).AsInteger();
            // Any value but 1 and -1 stops the save here, before the record is changed or a key
            // number is drawn.
            if (orientation != 1 && orientation != -1) throw Exception(QStringLiteral("方向只能是借方或贷方！"));
            // Fields can be set only in an edit or insert state, and a record that comes here in
            // browse state has to be opened first.
            if (r.State() == dsBrowse) r.Edit();
            const auto set = [&](const char* f, const Variant& v) { r.FieldByName(QString::fromLatin1(f)).SetValue(v); };
            // An entry changed from type 3 to another would otherwise keep a class that no longer
            // applies.
            if (!other) set("OtherGathPayClsNo", Variant::null());
            set("BlKindNo", Variant(EntryKind));
            set("DutyDeptNo", value("DeptNo"));
            set("DutyManNo", value("OperationEmpNo"));
            set("StartMark", Variant(false));
            set("PayMark", Variant(true));
            // Drawn only for a new entry, so an edit keeps its number, and only after the checks
            // above, so a refused entry uses none up.
            if (SaveMode == SaveModes::Append) set("CANo", Variant(GetNextKeyNumber(EntryKind, 2)));
            // A held entry keeps what is open of it; an open one has all of it open.
            if (!held(r)) set("NoVerifySum", value("Sum"));
        }
        // Comes last so that the base rule sees the completed record.
        TDescribedRule::BeforeSave();
    }
    void BeforeEditPost() override { check(QStringLiteral("EDIT")); }
    void AfterAppendPost() override { check(QStringLiteral("SAVED")); }
    void AfterEditPost() override { check(QStringLiteral("SAVED")); }
    void BeforeDeleteBill() override
    {
        // Asked before the base rule's own deletion step, so an exception from the check keeps
        // that step from running.
        check(QStringLiteral("DELETE"));
        TDescribedRule::BeforeDeleteBill();
    }

private:
    void check(const QString& mode)
    {
        // Codes go to the server as trimmed text. Orientation goes as an integer and Sum as the
        // field's own value, so the amount is not passed through text.
        const auto text = [&](const char* f) { return Variant(record().FieldByName(QString::fromLatin1(f)).AsString().trimmed()); };
        bills::callProcedure(*Connection(), QStringLiteral("CheckCurrentAccountBill;1"),
                             {{QStringLiteral("@Kind"), Variant(EntryKind)},
                              {QStringLiteral("@Key"), text("BlNo")},
                              {QStringLiteral("@Mode"), Variant(mode)},
                              {QStringLiteral("@ComNo"), text("ComNo")},
                              {QStringLiteral("@SquareManTypeNo"), text("SquareManTypeNo")},
                              {QStringLiteral("@SquareManNo"), text("SquareManNo")},
                              {QStringLiteral("@GathPayTypeNo"), text("GathPayTypeNo")},
                              {QStringLiteral("@Orientation"), Variant(record().FieldByName(QStringLiteral("Orientation")).AsInteger())},
                              {QStringLiteral("@Sum"), value("Sum")}});
    }
};

} // namespace

// Static because the constructor needs the descriptor before the form exists. `type` narrows only
// the result list: "2" adds WHERE GathPayTypeNo = '2', an empty one lists every type. The master
// statement is the same for both.
TBillFormDescriptor TTCC010_1Form::Describe(const QString& type)
{
    TBillFormDescriptor d;
    d.BillKind = EntryKind;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("BlNo");
    d.Master = {EntryKind, QStringLiteral("SELECT * FROM TCC010"),
                QStringLiteral("CANo,BlKindNo,BlNo,ComNo,SquareManTypeNo,SquareManNo,DeptNo,OperationEmpNo,OperationDt,Orientation,Sum,"
                               "GathPayTypeNo,OtherGathPayClsNo,StartMark,PayMark,Memo,ContractNo,RecManNo,DutyDeptNo,DutyManNo,NoVerifySum"),
                QStringLiteral("ID")};
    d.Result = {QStringLiteral("VCC010_1"),
                type.isEmpty() ? QStringLiteral("SELECT * FROM VCC010_1")
                               : QStringLiteral("SELECT * FROM VCC010_1 WHERE GathPayTypeNo = '%1'").arg(type),
                {},
                QStringLiteral("BlNo,ComNo,BlKindNo,GathPayTypeNo,OperationDt")};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},          {QStringLiteral("SquareManTypeNo"), QStringLiteral("TAS021")},
                 {QStringLiteral("SquareManNo"), QStringLiteral("VAF120")},    {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")}, {QStringLiteral("GathPayTypeNo"), QStringLiteral("TAS025")},
                 {QStringLiteral("OtherGathPayClsNo"), QStringLiteral("TAC008")}};
    // Records are keyed by ID, while users and the server check identify an entry by BlNo.
    d.MoneyFields = {QStringLiteral("Sum")};
    // Under a relation only the contract and the remark stay open to edits (an
    // adjusted entry is held by the server's check: the account set keeps no adjustment lines).
    for (const char* code : {"OUTACCOUNT", "CARELATE", "PAYRELATE", "REFERRED"})
        d.RelationCodes.push_back({QString::fromLatin1(code), {QStringLiteral("ContractNo"), QStringLiteral("Memo")}});
    return d;
}

// The Side without type and rights object stands for all types: the list is not narrowed, the type
// and class boxes stay visible and the rights are the base form's.
TTCC010_1Form::TTCC010_1Form(QWidget* parent)
    : TTCC010_1Form(Side{{}, {}, QStringLiteral("往来录入"), QStringLiteral("借贷方向:"), {QStringLiteral("借方"), QStringLiteral("贷方")}}, parent)
{
}

// The base is constructed before m_side is set, so the descriptor is made from the parameter
// `side` and not from the member.
TTCC010_1Form::TTCC010_1Form(const Side& side, QWidget* parent) : TvqBaseCustomizeTableForm(Describe(side.type), parent), m_side(side)
{
    setObjectName(QStringLiteral("TTCC010_1Form"));
    setWindowTitle(side.caption);
    MasterLookup(QStringLiteral("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司:"));
    auto* kinds = MasterLookup(QStringLiteral("SquareManTypeNo"), QStringLiteral("TAS021"), QStringLiteral("结算人类型:"));
    MasterLookup(QStringLiteral("SquareManNo"), QStringLiteral("VAF120"), QStringLiteral("结算人:"));
    MasterLookup(QStringLiteral("DeptNo"), QStringLiteral("TAF066"), QStringLiteral("部门:"));
    MasterLookup(QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074"), QStringLiteral("业务员:"));
    auto* type = MasterLookup(QStringLiteral("GathPayTypeNo"), QStringLiteral("TAS025"), QStringLiteral("往来类型:"));
    auto* cls = MasterLookup(QStringLiteral("OtherGathPayClsNo"), QStringLiteral("TAC008"), QStringLiteral("其它往来类别:"));
    // The direction group is added to the panel's layout by hand. The static_cast relies on that
    // layout being a QFormLayout; nothing checks it at run time.
    auto* rows = static_cast<QFormLayout*>(panSingleTable()->layout());
    Orientation = new TDBRadioGroup(QString(), panSingleTable());
    Orientation->setObjectName(QStringLiteral("rgOrientation"));
    Orientation->setDataSource(DataSourceMaster());
    Orientation->setItems(side.directions);
    // Paired with the items by position: the first caption stores 1, the second -1. A Side must
    // therefore list its debit caption first.
    Orientation->setValues({QStringLiteral("1"), QStringLiteral("-1")});
    Orientation->setColumns(2);
    Orientation->setDataField(QStringLiteral("Orientation"));
    auto* direction = new QLabel(side.directionCaption, panSingleTable());
    direction->setObjectName(QStringLiteral("labOrientation"));
    rows->addRow(direction, Orientation);
    SetMasterCaption(QStringLiteral("Orientation"), side.directionCaption);
    MasterEdit(QStringLiteral("Sum"), QStringLiteral("金额:"));
    MasterEdit(QStringLiteral("ContractNo"), QStringLiteral("合同号:"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    if (side.type.isEmpty()) return;
    // One side's entries are of its own type; a party is a unit or a company.
    kinds->SetLimitIDs(QStringLiteral("WLDW,GS"));
    // Only hidden, label included: the fields stay in the record, and InitNewRecord fills the type
    // that the user can no longer choose.
    for (QWidget* w : {static_cast<QWidget*>(type), static_cast<QWidget*>(cls)}) rows->setRowVisible(w, false);
}

// A side with an object of its own is granted separately from the general entry form; without one
// the base form's kind applies.
QString TTCC010_1Form::RightsKind() const { return m_side.object.isEmpty() ? TvqBaseCustomizeTableForm::RightsKind() : m_side.object; }

// Takes the values while the form is still in the Append state, but only as pending. Clearing
// first means that an edit, or an append whose post failed earlier, leaves nothing behind for
// AfterPost to adopt.
void TTCC010_1Form::BeforePost()
{
    TvqBaseCustomizeTableForm::BeforePost();
    m_pending.clear();
    if (GetFormState() != FormStates::Append) return;
    for (const QString& f : KeptFields) m_pending.push_back({f, datasetMaster.FieldByName(f).Value()});
}

// Runs once the post has gone through, so a failed save leaves the values of the last good entry
// in m_kept. After an edit m_pending is empty and m_kept stays as it was.
void TTCC010_1Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    // The next new entry starts as the last one saved.
    if (!m_pending.empty()) m_kept = std::move(m_pending);
    // A moved-from vector has no specified content, so it is emptied explicitly.
    m_pending.clear();
}

// The rule gets pointers to the form's datasets and must not be used after the form is gone.
std::unique_ptr<TRule> TTCC010_1Form::CreateRule()
{
    return std::make_unique<TTCC010_1Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTCC010_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Only an unopened list is read, so one that was already queried keeps its rows. The condition
    // limits it to the kind that the rule writes into BlKindNo.
    if (!datasetResult.Active()) Query(QStringLiteral("BlKindNo = 'TCC010'"));

}

// Three layers, each overriding the one before: fixed defaults, the values kept from the last new
// entry, then the side's own type. For example, after a credit entry has been saved, Orientation
// is first set to 1 and then to -1.
void TTCC010_1Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const QString& field, const Variant& value) { datasetMaster.FieldByName(field).SetValue(value); };
    set(QStringLiteral("BlKindNo"), Variant(EntryKind));
    set(QStringLiteral("StartMark"), Variant(false));
    set(QStringLiteral("PayMark"), Variant(true));
    set(QStringLiteral("OperationDt"), Variant(GetServerDateTime(&dm->DBConn)));
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    set(QStringLiteral("RecManNo"), me.isEmpty() ? Variant::null() : Variant(me));
    set(QStringLiteral("SquareManTypeNo"), Variant(QStringLiteral("WLDW")));
    set(QStringLiteral("Orientation"), Variant(1));
    for (const auto& [field, value] : m_kept)
        if (!value.isEmpty() && !value.toString().trimmed().isEmpty()) set(field, value);
    // Has to follow the kept values, so that a one-sided form cannot start an entry with another
    // type.
    if (!m_side.type.isEmpty()) set(QStringLiteral("GathPayTypeNo"), Variant(m_side.type));
}

// Labels are set for each dataset opened, from the view for the result list and from the table for
// the others; the column choice and order below concern the result list only.
void TTCC010_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VCC010_1") : EntryKind);
    if (&dataSet != &datasetResult) return;
    static const QStringList shown = {QStringLiteral("CANo"),          QStringLiteral("BlNo"),           QStringLiteral("ComNm"),
                                      QStringLiteral("SquareManTypeName"), QStringLiteral("SquareManName"), QStringLiteral("DeptNm"),
                                      QStringLiteral("OperationEmpNm"), QStringLiteral("OperationDt"),   QStringLiteral("Orientation2"),
                                      QStringLiteral("Sum"),            QStringLiteral("GathPayTypeName"), QStringLiteral("OtherGathPayClsName"),
                                      QStringLiteral("Memo"),           QStringLiteral("ContractNo"),     QStringLiteral("RecManNm")};
    const bool oneSide = !m_side.type.isEmpty();
    // The mark column is left out of this loop and keeps its own visibility. A one-sided list also
    // drops the class name, as its class box is hidden.
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (TField& f = dataSet.Fields(i); f.FieldName() != ResultMarkField)
            f.SetVisible(shown.contains(f.FieldName(), Qt::CaseInsensitive) && !(oneSide && f.FieldName().compare(u"OtherGathPayClsName", Qt::CaseInsensitive) == 0));
    // The mark column, when present, keeps place 0, so CANo goes to 1 and BlNo to 2; without it
    // they take 0 and 1. Going upwards leaves the columns already placed where they are.
    const int first = dataSet.FindField(ResultMarkField) ? 1 : 0;
    for (int at = 0; at < shown.size(); ++at)
        if (TField* f = dataSet.FindField(shown[at])) f->SetIndex(first + at);
}

// Type 2 entries under the rights object TCC010_6. By the order of the captions "付进货款" is stored
// as 1 and "退进货款" as -1.
TTCC010_6Form::TTCC010_6Form(QWidget* parent)
    : TTCC010_1Form(Side{QStringLiteral("2"), QStringLiteral("TCC010_6"), QStringLiteral("付款录入"), QStringLiteral("付款类型:"),
                         {QStringLiteral("付进货款"), QStringLiteral("退进货款")}},
                    parent)
{
    // Replaces the object name the base constructor has set, so it must stay in the body, after
    // that constructor has run.
    setObjectName(QStringLiteral("TTCC010_6Form"));
}

// Type 1 entries, where the signs run the other way for the usual case: "收销货款", money received, is
// the second caption and so -1, while the refund "退销货款" is 1.
TTCC010_7Form::TTCC010_7Form(QWidget* parent)
    : TTCC010_1Form(Side{QStringLiteral("1"), QStringLiteral("TCC010_7"), QStringLiteral("收款录入"), QStringLiteral("收款类型:"),
                         {QStringLiteral("退销货款"), QStringLiteral("收销货款")}},
                    parent)
{
    setObjectName(QStringLiteral("TTCC010_7Form"));
}

} // namespace orvia::modules::current
