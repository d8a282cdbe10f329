/*
 * Edits the costing settings, with the company number serving as both key and bill number.
 * Describe names the table that is edited and the view that is listed, and TTBC047Rule checks a
 * row before it is saved. The two yes/no marks are shown in radio groups that the form itself
 * keeps in step with the data: InitNewRecord resets them, syncRadios loads them before an edit,
 * and BeforePost writes them back. In both groups index 0 means true and index 1 false.
 */
#include "modules/inventory-reports/settings/TTBC047Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>

namespace orvia::modules::inventory_reports {

namespace {

// A company's row is known by its company: nothing is numbered.
TBillFormDescriptor unnumbered(TBillFormDescriptor d)
{
    // The descriptor came by value, so clearing the kind here leaves the caller's copy intact.
    d.BillKind.clear();
    return d;
}

// Saves a settings row without drawing a bill number. The base is built from a descriptor with no
// bill kind, and the kind is set on the rule only afterwards, from the untouched original.
class TTBC047Rule : public TDescribedRule {
public:
    TTBC047Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list)
        : TDescribedRule(connection, unnumbered(d), master, nullptr, list)
    {
        SetBlKindNo(d.BillKind);
    }
    QString GetBillNoField() override { return QStringLiteral("ComNo"); }

protected:
    // Runs the base checks first, then requires the company, the method and both marks. A deletion
    // leaves before that, so a row with gaps can still be removed.
    void BeforeSave() override
    {
        TDescribedRule::BeforeSave();
        if (SaveMode == SaveModes::Delete) return;
        checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet,
                                    QStringLiteral("ComNo, DepotCalcMark, CostCalcMeans,AdjCostCalcMark"));
    }
};

// Makes a two-way choice with yes at index 0 and no at index 1, starting at no. syncRadios and
// BeforePost rely on that order. If the panel has no form layout the group is still created, but
// gets no captioned row. The panel owns it.
TRadioGroup* addRadios(QWidget* panel, const QString& name, const QString& caption, const QString& yes, const QString& no)
{
    auto* radios = new TRadioGroup(QString(), panel);
    radios->setObjectName(name);
    radios->setItems({yes, no});
    radios->setItemIndex(1);
    if (auto* layout = qobject_cast<QFormLayout*>(panel->layout())) layout->addRow(caption, radios);
    return radios;
}

// A null mark counts as false; it is tested first so that AsBoolean is not called on a null field.
bool isSet(const TField& f) { return !f.IsNull() && f.AsBoolean(); }

} // namespace

// Static because the constructor calls it to feed the base class, before the form itself exists.
TBillFormDescriptor TTBC047Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TBC047");
    d.KeyField = d.BillNoField = QStringLiteral("ComNo");
    d.Master = {QStringLiteral("TBC047"), QStringLiteral("SELECT * FROM TBC047"),
                QStringLiteral("ComNo,DepotCalcMark,CostCalcMeans,AdjCostCalcMark"), QStringLiteral("ComNo")};
    d.Result = {QStringLiteral("VBC047"), QStringLiteral("SELECT * FROM VBC047 "), {}, QStringLiteral("ComNo")};
    return d;
}

TTBC047Form::TTBC047Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC047Form"));
    setWindowTitle(QStringLiteral("成本计算设置"));
    MasterLookup(QStringLiteral("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司名称:"));
    MasterLookup(QStringLiteral("CostCalcMeans"), QStringLiteral("TAS040"), QStringLiteral("成本计算方法:"));
    m_depotCalc = addRadios(panSingleTable(), QStringLiteral("rgDepotCalcMark"), QStringLiteral("仓库核算标识:"), QStringLiteral("分仓"),
                            QStringLiteral("不分仓"));
    m_adjustCalc = addRadios(panSingleTable(), QStringLiteral("rgAdjCostCalcMark"), QStringLiteral("调价参与成本计算:"), QStringLiteral("参与"),
                             QStringLiteral("不参与"));
}

// The rule gets the addresses of the form's own datasets, so it must not outlive the form.
std::unique_ptr<TRule> TTBC047Form::CreateRule()
{
    return std::make_unique<TTBC047Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

QString TTBC047Form::GetFreeCompanyFilter() const
{
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo FROM TBC047"));
    QStringList terms;
    // Companies 01 and 02 give "ComNo <> '01' and ComNo <> '02'". Keys are trimmed so that padding
    // does not end up inside the quotes.
    for (rows->First(); !rows->Eof(); rows->Next())
        terms << QStringLiteral("ComNo <> ") + sql::quotedLiteral(rows->FieldByName(QStringLiteral("ComNo")).AsString().trimmed());
    return terms.join(QStringLiteral(" and "));
}

void TTBC047Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    if (auto* company = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("ComNo")))) {
        // Only the companies without a setting: none at all once every company has one.
        auto free = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo NOT IN (SELECT ComNo FROM TBC047 WHERE ComNo IS NOT NULL)"));
        // The query's inner IS NOT NULL matters: a single null in the subquery would make NOT IN
        // hold for no company. Free companies 03 and 05 give the limit "03,05"; with none left,
        // "-1" is passed in place of an empty list.
        QStringList keys;
        for (free->First(); !free->Eof(); free->Next()) keys << free->FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        company->SetLimitIDs(keys.isEmpty() ? QStringLiteral("-1") : keys.join(u','));
        // Undoes the disabling that SetFormState applies during an edit.
        company->setEnabled(true);
    }
    // Fields and radio groups are reset together, otherwise the groups would still show the row
    // handled before.
    datasetMaster.FieldByName(QStringLiteral("DepotCalcMark")).SetValue(Variant(false));
    datasetMaster.FieldByName(QStringLiteral("AdjCostCalcMark")).SetValue(Variant(false));
    m_depotCalc->setItemIndex(1);
    m_adjustCalc->setItemIndex(1);
}

// Loads the radio groups only once the base has agreed to the edit; a refusal leaves them as they
// were.
bool TTBC047Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    syncRadios();
    return true;
}

void TTBC047Form::SetFormState(uint8_t state)
{
    // The base goes first so that the disabling below has the last word on the company control.
    TvqBaseCustomizeTableForm::SetFormState(state);
    // An edited row keeps its company.
    if (state == FormStates::Edit)
        if (QWidget* company = MasterControl(QStringLiteral("ComNo"))) company->setEnabled(false);
}

// Reads the marks from the listed row in datasetResult, not from datasetMaster. With the list
// closed or empty the groups keep their state; a null mark selects index 1.
void TTBC047Form::syncRadios()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    m_depotCalc->setItemIndex(isSet(datasetResult.FieldByName(QStringLiteral("DepotCalcMark"))) ? 0 : 1);
    m_adjustCalc->setItemIndex(isSet(datasetResult.FieldByName(QStringLiteral("AdjCostCalcMark"))) ? 0 : 1);
}

// The radio groups decide what is stored: index 0 writes true, anything else false, over whatever
// the two fields held.
void TTBC047Form::BeforePost()
{
    TvqBaseCustomizeTableForm::BeforePost();
    datasetMaster.FieldByName(QStringLiteral("DepotCalcMark")).SetValue(Variant(m_depotCalc->ItemIndex() == 0));
    datasetMaster.FieldByName(QStringLiteral("AdjCostCalcMark")).SetValue(Variant(m_adjustCalc->ItemIndex() == 0));
}

void TTBC047Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Loads all rows on first show; a list that is already open is not queried again.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    SetDisplayLabels(datasetResult, QStringLiteral("VBC047"));
}

} // namespace orvia::modules::inventory_reports
