/*
 * Keeps the number schemes of one asset code: a prefix, a serial width, a start serial and the
 * current serial. FormShow lists the schemes of BankrollNo, which the caller must have set by
 * then. While a scheme is entered, the change handlers bring the fields into line with each other,
 * and m_busy keeps their own writes from setting them off again. CheckBeforePost then tests the
 * whole record, and TTAC043Rule hands it to a stored procedure instead of writing the table
 * itself. After a save the list is read again.
 */
#include "modules/assets/numbering/TTAC043Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QScopedValueRollback>

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The widest serial widthChanged lets stand. currentChanged sets the width without asking this
// limit, and for serials from zero up it has no need to: the largest int, 2147483647, has ten
// digits.
constexpr int MaxWidth = 10;

// The schemes are kept by the server, which alone moves the serials on: a save hands the
// scheme to it inside the save's transaction.
class TTAC043Rule : public TDescribedRule {
public:
    TTAC043Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
        : TDescribedRule(connection, descriptor, master, nullptr, list)
    {
        // The procedure called in save does the writing, so the rule's own write of the master is
        // turned off; otherwise the same scheme would be written twice.
        if (TDatasetInfo* info = GetDatasetInfo(DatasetKind::Master)) info->NoWrite = true;
    }
    QString GetBillNoField() override { return field("ID"); }

protected:
    void BeforeSave() override
    {
        // The prefix is not in the list, so a scheme may go without one. A delete needs no filled
        // fields and skips the check.
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet,
                                        QStringLiteral("BankrollNo,BankrollNoSnDigit,BankrollNoStartSn,BankrollNoNowSn,ChangeManNo,ChangeTime,"
                                                       "StopUseState"));
        TDescribedRule::BeforeSave();
    }
    void BeforeAppendPost() override
    {
        TDescribedRule::BeforeAppendPost();
        save(true);
    }
    void BeforeEditPost() override
    {
        TDescribedRule::BeforeEditPost();
        save(false);
    }

private:
    // Both post steps end here, after their base step, and differ only in @Append: 1 for a new
    // scheme, 0 for an edited one. The values are taken from the master record as they stand,
    // except the prefix, which goes trimmed, in the same form that CheckBeforePost compared.
    void save(bool append)
    {
        TDataSet& scheme = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        const auto value = [&scheme](const char* name) { return scheme.FieldByName(field(name)).Value(); };
        bills::callProcedure(*Connection(), QStringLiteral("SaveAssetNumberScheme;1"),
                             {{QStringLiteral("@ID"), value("ID")},
                              {QStringLiteral("@Append"), Variant(append ? 1 : 0)},
                              {QStringLiteral("@BankrollNo"), value("BankrollNo")},
                              {QStringLiteral("@Prefix"), Variant(scheme.FieldByName(field("BankrollNoPrefix")).AsString().trimmed())},
                              {QStringLiteral("@Width"), value("BankrollNoSnDigit")},
                              {QStringLiteral("@Start"), value("BankrollNoStartSn")},
                              {QStringLiteral("@Now"), value("BankrollNoNowSn")}});
    }
};

// Null counts as 0, so in CheckBeforePost an empty width fails against even a one-digit serial.
int intOf(const TField& f) { return f.IsNull() ? 0 : f.AsInteger(); }

} // namespace

TBillFormDescriptor TTAC043Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAC043");
    d.SequenceKind = 1;
    d.KeyField = d.BillNoField = field("ID");
    d.Master = {QStringLiteral("TAC043"), QStringLiteral("SELECT * FROM TAC043"),
                QStringLiteral("ID,BankrollNo,BankrollNoPrefix,BankrollNoSnDigit,BankrollNoStartSn,BankrollNoNowSn,ChangeManNo,ChangeTime,StopUseState"),
                field("ID")};
    d.Result = {QStringLiteral("TAC043RESULT"), QStringLiteral("SELECT * FROM VAC043"), {}, field("ID")};
    return d;
}

TTAC043Form::TTAC043Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC043Form"));
    setWindowTitle(QStringLiteral("设置资产编号"));
    ShowContinueBox = false;
    // Shown but not editable, because InitNewRecord fills it from the code the form was opened
    // for.
    MasterLookup(field("BankrollNo"), QStringLiteral("TAC041"), QStringLiteral("资产:"))->setEnabled(false);
    MasterEdit(field("BankrollNoPrefix"), QStringLiteral("前缀:"));
    MasterEdit(field("BankrollNoSnDigit"), QStringLiteral("序号位数:"));
    MasterEdit(field("BankrollNoStartSn"), QStringLiteral("起始序号:"));
    MasterEdit(field("ChangeManNo"), QStringLiteral("变更人:"))->setEnabled(false);
    MasterEdit(field("ChangeTime"), QStringLiteral("变更时间:"))->setEnabled(false);
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->setText(QStringLiteral("变更"));
    if (TAction* button = Action(QStringLiteral("actAppendButton"))) button->setText(QStringLiteral("变更"));
    for (const char* hidden : {"actQuery", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
    // SetFormState settles the edit action only when the state changes. Moving between rows in
    // browse changes no state, so the action is set again here for the row arrived at; while a
    // scheme is being entered it is left alone.
    datasetResult.AfterScroll.add([this](TDataSet&) {
        if (GetFormState() == FormStates::Browse || GetFormState() == FormStates::BrowseOnly)
            if (TAction* edit = Action(QStringLiteral("actEdit"))) edit->setEnabled(!CurrentRowStopped());
    });
}

std::unique_ptr<TRule> TTAC043Form::CreateRule()
{
    return std::make_unique<TTAC043Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAC043Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    listSchemes();
}

// Query takes its condition as text, so the code is turned into a quoted SQL literal first.
void TTAC043Form::listSchemes()
{
    // Every scheme of the code, the history too.
    Query(QStringLiteral("BankrollNo = ") + sql::quotedLiteral(BankrollNo.trimmed()));
    ShowAll();
}

void TTAC043Form::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    // A change stopped the earlier schemes on the server: the list shows them so, the saved one current.
    const Variant saved = datasetMaster.FieldByName(field("ID")).Value();
    // The list is read before the search, since Locate can only find the saved scheme among rows
    // that are already there.
    listSchemes();
    datasetResult.Locate(field("ID"), saved);
}

bool TTAC043Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTAC043Form::hint(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK); }

void TTAC043Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // Held while the defaults go in, so that the handlers stay quiet over a half-filled record.
    // Otherwise setting the start serial would already make startChanged write the current serial
    // and look at the width.
    const QScopedValueRollback quiet(m_busy, true);
    datasetMaster.FieldByName(field("BankrollNo")).SetValue(Variant(BankrollNo.trimmed()));
    if (dm) datasetMaster.FieldByName(field("ChangeManNo")).SetValue(Variant(dm->LoginInfo.HandlerNo.trimmed()));
    datasetMaster.FieldByName(field("ChangeTime")).SetValue(Variant(GetServerDateTime(dm ? &dm->DBConn : nullptr)));
    datasetMaster.FieldByName(field("BankrollNoSnDigit")).SetValue(Variant(1));
    datasetMaster.FieldByName(field("BankrollNoStartSn")).SetValue(Variant(1));
    datasetMaster.FieldByName(field("BankrollNoNowSn")).SetValue(Variant(1));
    // True marks the new scheme as in use, as it does for a new asset code.
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTAC043Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VAC043") : field("TAC043"));
    if (&dataSet != &datasetMaster) return;
    // Emptied on each opening of the master, so that m_links holds just the connections made for
    // this one. The list dataset gets display labels only.
    m_links.clear();
    m_links.push_back(datasetMaster.FieldByName(field("BankrollNoPrefix")).OnChange.connect([this](TField&) { prefixChanged(); }));
    m_links.push_back(datasetMaster.FieldByName(field("BankrollNoSnDigit")).OnChange.connect([this](TField&) { widthChanged(); }));
    m_links.push_back(datasetMaster.FieldByName(field("BankrollNoStartSn")).OnChange.connect([this](TField&) { startChanged(); }));
    m_links.push_back(datasetMaster.FieldByName(field("BankrollNoNowSn")).OnChange.connect([this](TField&) { currentChanged(); }));
}

void TTAC043Form::prefixChanged()
{
    // A prefix typed first fills the number fields that are still empty with 1; those with a value
    // keep it. The writes are made under m_busy, so the other three handlers do not answer them.
    if (m_busy || !entering()) return;
    const QScopedValueRollback quiet(m_busy, true);
    for (const char* name : {"BankrollNoSnDigit", "BankrollNoStartSn", "BankrollNoNowSn"}) {
        TField& f = datasetMaster.FieldByName(QString::fromLatin1(name));
        if (f.IsNull() || f.AsString().trimmed().isEmpty()) f.SetValue(Variant(1));
    }
}

void TTAC043Form::widthChanged()
{
    if (m_busy || !entering()) return;
    TField& width = datasetMaster.FieldByName(field("BankrollNoSnDigit"));
    // Only the upper end is corrected here: 12 is told and becomes 10. A width of 0 passes and is
    // refused in CheckBeforePost, because any serial has at least one digit.
    if (width.IsNull() || width.AsInteger() <= MaxWidth) return;
    const QScopedValueRollback quiet(m_busy, true);
    hint(QStringLiteral("最大位数不能超过十位"));
    width.SetValue(Variant(MaxWidth));
}

void TTAC043Form::startChanged()
{
    if (m_busy || !entering()) return;
    // Covers the correction to 1 and the copy into the current serial, both of which would
    // otherwise start a handler in the middle of this one.
    const QScopedValueRollback quiet(m_busy, true);
    TField& start = datasetMaster.FieldByName(field("BankrollNoStartSn"));
    if (start.IsNull() || start.AsInteger() < 1) {
        hint(QStringLiteral("起始流水号不能小于0"));
        start.SetValue(Variant(1));
    }
    // A new scheme starts where its start serial says.
    if (GetFormState() == FormStates::Append) datasetMaster.FieldByName(field("BankrollNoNowSn")).SetValue(start.Value());
    // The flag is let go by hand because currentChanged returns at once while it is set, and the
    // width would not follow the new serial. A new scheme given start 1000 with width 1 thus gets
    // current serial 1000 and width 4. The rollback object then restores the same false on
    // leaving.
    m_busy = false;
    currentChanged();
}

void TTAC043Form::currentChanged()
{
    if (m_busy || !entering()) return;
    const TField& current = datasetMaster.FieldByName(field("BankrollNoNowSn"));
    if (current.IsNull()) return;
    TField& width = datasetMaster.FieldByName(field("BankrollNoSnDigit"));
    // The width only grows: serial 1000 widens 3 to 4, while serial 7 leaves a width of 3 alone.
    // An empty width takes the digit count.
    const int digits = int(QString::number(current.AsInteger()).size());
    if (width.IsNull() || digits > width.AsInteger()) {
        const QScopedValueRollback quiet(m_busy, true);
        width.SetValue(Variant(digits));
    }
}

bool TTAC043Form::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    TvqDM* dm = DataModule();
    if (!dm || !entering()) return true;
    const int current = intOf(datasetMaster.FieldByName(field("BankrollNoNowSn")));
    const int start = intOf(datasetMaster.FieldByName(field("BankrollNoStartSn")));
    const int width = intOf(datasetMaster.FieldByName(field("BankrollNoSnDigit")));
    const QString prefix = datasetMaster.FieldByName(field("BankrollNoPrefix")).AsString().trimmed();
    const QString code = datasetMaster.FieldByName(field("BankrollNo")).AsString().trimmed();
    // Gathers the outcome instead of returning at the first failure, so that one attempt to save
    // tells of everything that is wrong.
    bool ok = true;
    // The start may be at most one past the current serial: with current 5, a start of 6 passes
    // and 7 is refused.
    if (current + 1 < start) {
        hint(QStringLiteral("前缀未被修改,起始流水号不能大于当前流水号%1加1").arg(current));
        ok = false;
    }
    if (!prefix.isEmpty()) {
        // A new scheme's prefix is none any scheme had, of any code; the one in use keeps its own.
        const bool appending = GetFormState() == FormStates::Append;
        // A new scheme is compared with every row, the code's own history included. An edit looks
        // only at other codes, since its own row would always match. An empty prefix is not
        // compared at all.
        auto taken = bills::openRows(dm->DBConn,
                                     appending ? QStringLiteral("SELECT 1 FROM TAC043 WHERE BankrollNoPrefix = :Prefix")
                                               : QStringLiteral("SELECT 1 FROM TAC043 WHERE BankrollNoPrefix = :Prefix AND BankrollNo <> :Code"),
                                     appending ? bills::SqlArgs{{QStringLiteral("Prefix"), Variant(prefix)}}
                                               : bills::SqlArgs{{QStringLiteral("Prefix"), Variant(prefix)}, {QStringLiteral("Code"), Variant(code)}});
        if (!taken->IsEmpty()) {
            hint(QStringLiteral("前缀不能重复"));
            ok = false;
        }
    }
    // This catches a width lowered after the serial was set: current 120 needs 3, so a width of 2
    // is refused.
    if (width < int(QString::number(current).size())) {
        hint(QStringLiteral("序号位数应大于等于当前最大序号长度"));
        ok = false;
    }
    return ok;
}

void TTAC043Form::SetFormState(uint8_t state)
{
    // The base form sets the actions for the state first; the two lines below then override it,
    // and would be undone if they came before.
    TvqBaseCustomizeTableForm::SetFormState(state);
    // Only the scheme in use is edited; a change is made from any row.
    if ((state == FormStates::Browse || state == FormStates::BrowseOnly) && datasetResult.Active() && !datasetResult.IsEmpty()) {
        if (TAction* edit = Action(QStringLiteral("actEdit")); edit && CurrentRowStopped()) edit->setEnabled(false);
        if (TAction* append = Action(QStringLiteral("actAppend"))) append->setEnabled(true);
    }
}

} // namespace orvia::modules::assets
