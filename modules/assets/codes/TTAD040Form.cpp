/*
 * Maintains asset codes in TAD040 together with their depreciation method, life and residual rate.
 * DataSetOpened attaches the percentage conversion and ties changes of the method to
 * ShowDepreciation, which sets the check box and enables the controls. A click on the box goes the
 * other way, through ApplyDepreciationChoice into the fields, whose change then refreshes the
 * controls. Deleting a code or stopping its use is refused while it has units, and the start and
 * stop actions run with the rule's SkipChecks set.
 */
#include "modules/assets/codes/TTAD040Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/assets/codes/TTAD040Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>

namespace orvia::modules::assets {

namespace {

const QString Kind = QStringLiteral("TAD040");
QString field(const char* name) { return QString::fromLatin1(name); }

// The residual rate is kept as a fraction and typed and read as a percentage.
void showRateAsPercent(TField& rate, std::vector<Event<TField&, QString&, bool>::Connection>& texts)
{
    // A stored 0.05 reads 5% for display and 5 for editing, and null reads as empty text. Six
    // significant digits hide rounding noise such as 7.000000000000001 from 0.07 times 100. The C
    // locale keeps the decimal point that the parsing in DataSetOpened expects.
    texts.push_back(rate.OnGetText.connect([](TField& f, QString& out, bool display) {
        out = f.IsNull() ? QString() : QLocale(QLocale::C).toString(f.AsFloat() * 100.0, 'g', 6) + (display ? QStringLiteral("%") : QString());
    }));
}

} // namespace

TBillFormDescriptor TTAD040Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("EquipmentNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAD040"),
                QStringLiteral("EquipmentNo,EquipmentName,EquipmentCode,StopUseState,BankrollMark,BankrollTypeNo,EquipmentMark,NowSn,SnDigit,"
                               "BankrollEquipmentNoPrefix,DepreciMeansID,UsedYear,RemainderRate"),
                field("ID")};
    d.Result = {QStringLiteral("TAD040RESULT"), QStringLiteral("SELECT * FROM VAD040 WHERE BankrollMark = 1"), {}, field("ID")};
    return d;
}

TTAD040Form::TTAD040Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD040Form"));
    setWindowTitle(QStringLiteral("资产编码设置"));
    MasterEdit(field("EquipmentNo"), QStringLiteral("编码:"))->setEnabled(false);
    MasterEdit(field("EquipmentName"), QStringLiteral("名称:"));
    MasterEdit(field("EquipmentCode"), QStringLiteral("助记码:"));
    // The cast is not checked at run time, so the panel's layout must be a QFormLayout.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    auto* equipment = new TDBCheckBox(QString(), panSingleTable());
    equipment->setObjectName(QStringLiteral("chkEquipmentMark"));
    equipment->setDataSource(DataSourceMaster());
    equipment->setDataField(field("EquipmentMark"));
    layout->addRow(QStringLiteral("设备标识:"), equipment);
    MasterLookup(field("BankrollTypeNo"), QStringLiteral("TAC042_2"), QStringLiteral("资产类型:"));
    MasterEdit(field("BankrollEquipmentNoPrefix"), QStringLiteral("编号前缀:"));
    MasterEdit(field("SnDigit"), QStringLiteral("序号位数:"));
    CBoxdepreciation2 = new QCheckBox(panSingleTable());
    CBoxdepreciation2->setObjectName(QStringLiteral("CBoxdepreciation2"));
    layout->addRow(QStringLiteral("不提折旧："), CBoxdepreciation2);
    // The clicked signal comes from the user and not from setChecked. ShowDepreciation can
    // therefore set the box without clearing the life and rate of the record it shows.
    connect(CBoxdepreciation2, &QCheckBox::clicked, this, [this](bool checked) { ApplyDepreciationChoice(checked); });
    MasterLookup(field("DepreciMeansID"), QStringLiteral("TAS043"), QStringLiteral("折旧方法:"));
    MasterEdit(field("UsedYear"), QStringLiteral("使用期限(年):"));
    MasterEdit(field("RemainderRate"), QStringLiteral("残值率(%):"));

    TConditionRows query = QueryPanelRows();
    QName = query.Edit("QName", "名称:");
    QCode = query.Edit("QCode", "助记码:");
    QEquipmentMark = query.Choice("QEquipmentMark", "设备标识:", {{"全部", ""}, {"是", "1"}, {"否", "0"}});
    QBankrollMark = query.Choice("QBankrollMark", "资产标识:", {{"全部", ""}, {"是", "1"}, {"否", "0"}});
}

void TTAD040Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) {
        // Connections from an earlier opening are released before the field is connected again.
        m_listTexts.clear();
        showRateAsPercent(datasetResult.FieldByName(field("RemainderRate")), m_listTexts);
        return;
    }
    if (&dataSet != &datasetMaster) return;
    m_links.clear();
    m_texts.clear();
    m_setTexts.clear();
    TField& rate = datasetMaster.FieldByName(field("RemainderRate"));
    showRateAsPercent(rate, m_texts);
    // The reverse of the display: 5 is stored as 0.05 and blank text clears the field. Text that
    // is not a number, 5% included, brings a message and leaves the field's value as it was.
    m_setTexts.push_back(rate.OnSetText.connect([this](TField& f, const QString& text) {
        bool ok = false;
        const double percent = QLocale(QLocale::C).toDouble(text.trimmed(), &ok);
        if (text.trimmed().isEmpty()) f.Clear();
        else if (!ok) messageBox(GetMessageParent(), QStringLiteral("残值率必须为数字！"), GetPhrase(7008));
        else f.SetValue(Variant(percent / 100.0));
    }));
    m_links.push_back(datasetMaster.FieldByName(field("DepreciMeansID")).OnChange.connect([this](TField&) { ShowDepreciation(); }));

    // Brings the box and controls in line with the record just opened, without waiting for a
    // change of the method.
    ShowDepreciation();
}

std::unique_ptr<TRule> TTAD040Form::CreateRule()
{
    return std::make_unique<TTAD040Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAD040Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The list reads rows with BankrollMark = 1, so a new code needs the mark to appear there.
    for (const auto& [name, value] : {std::pair{"BankrollMark", true}, {"EquipmentMark", false}, {"StopUseState", true}})
        datasetMaster.FieldByName(field(name)).SetValue(Variant(value));
    datasetMaster.FieldByName(field("NowSn")).SetValue(Variant(0));
}

void TTAD040Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAD040Form::SetFormState(uint8_t state)
{
    // The base goes first because ShowDepreciation reads the state through GetFormState.
    TvqBaseCustomizeTableForm::SetFormState(state);
    ShowDepreciation();
}

void TTAD040Form::ShowDepreciation()
{
    if (!CBoxdepreciation2) return;
    const bool editing = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    // Method 4 is the value ApplyDepreciationChoice writes for no depreciation; a closed master
    // counts as not having it.
    const bool none = datasetMaster.Active() && datasetMaster.FieldByName(field("DepreciMeansID")).AsString().trimmed() == QLatin1String("4");
    CBoxdepreciation2->setChecked(none);
    CBoxdepreciation2->setEnabled(editing);
    // Without depreciation these three stay disabled even while editing. The box itself stays
    // enabled, so the choice can be taken back.
    for (const char* name : {"DepreciMeansID", "UsedYear", "RemainderRate"})
        if (QWidget* control = MasterControl(field(name))) control->setEnabled(editing && !none);
}

void TTAD040Form::ApplyDepreciationChoice(bool noDepreciation)
{
    if (!datasetMaster.Active() || datasetMaster.State() == dsBrowse) return;
    // Life and rate are emptied in both directions, so figures entered under the earlier choice do
    // not carry over. Unticking also clears the method, leaving it to be chosen anew.
    datasetMaster.FieldByName(field("UsedYear")).Clear();
    datasetMaster.FieldByName(field("RemainderRate")).Clear();
    if (noDepreciation) datasetMaster.FieldByName(field("DepreciMeansID")).SetValue(Variant(QStringLiteral("4")));
    else datasetMaster.FieldByName(field("DepreciMeansID")).Clear();
}

TSqlCondition TTAD040Form::GetQueryCondition() const
{
    TSqlCondition c;
    // An always true start lets each later part begin with AND, whichever of the fields are filled
    // in.
    c.sql(QStringLiteral("1=1"));
    // Blank fields add nothing. The typed text goes in as a value, and the ESCAPE clause names the
    // backslash as escape character for the pattern.
    for (auto [edit, column] : {std::pair{QName, "EquipmentName"}, {QCode, "EquipmentCode"}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    for (auto [box, column] : {std::pair{QEquipmentMark, "EquipmentMark"}, {QBankrollMark, "BankrollMark"}}) {
        // The indexes follow the order of the choices in the constructor: 0 adds no condition, 1
        // asks for the mark, 2 for its absence. The last includes null, which a plain comparison
        // with 0 would miss.
        if (box->currentIndex() == 1) c.sql(QStringLiteral(" AND %1 = 1").arg(QLatin1String(column)));
        else if (box->currentIndex() == 2) c.sql(QStringLiteral(" AND (%1 = 0 OR %1 IS NULL)").arg(QLatin1String(column)));
    }
    return c;
}

bool TTAD040Form::IsReferenced()
{
    // The question concerns the current row of the list, not the master record; with no row there
    // is nothing to refuse. On a hit the user is told here, so callers just stop.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (!TTAD040Rule::HasUnits(DataModule()->DBConn, datasetResult.FieldByName(field("EquipmentNo")).AsString().trimmed())) return false;
    MessageBox(GetMessageParent(), GetPhrase(7365), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return true;
}

// The base is asked first, so the unit query and its message are skipped when the base already
// declines.
bool TTAD040Form::FormDeleteBefore() { return TvqBaseCustomizeTableForm::FormDeleteBefore() && !IsReferenced(); }

template <class F>
void TTAD040Form::withoutChecks(F&& run)
{
    auto* rule = static_cast<TTAD040Rule*>(GetRule());
    if (rule) rule->SkipChecks = true;
    // The flag is lowered even when run throws; otherwise later saves through the same rule would
    // go unchecked.
    const auto cleared = qScopeGuard([rule] {
        if (rule) rule->SkipChecks = false;
    });
    run();
}

void TTAD040Form::SetStartUse()
{
    withoutChecks([this] { TvqBaseCustomizeTableForm::SetStartUse(); });
}

void TTAD040Form::SetStopUse()
{
    // The units are looked for here because the rule's own checks are switched off during the base
    // call.
    if (IsReferenced()) return;
    withoutChecks([this] { TvqBaseCustomizeTableForm::SetStopUse(); });
}

} // namespace orvia::modules::assets
