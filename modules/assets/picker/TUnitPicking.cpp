/*
 * Adds a picking action to a bill form and its detail grid's menu, and turns the units chosen in
 * TSelectBankrollDialog into detail rows. Execute works on the bill already being entered, while
 * ExecuteBeforeAppend shows the picker first and starts the bill through its callback; both end in
 * pick. pick compares the chosen numbers with the rows present instead of rebuilding them, so a
 * row whose unit stays chosen keeps its other values.
 */
#include "modules/assets/picker/TUnitPicking.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/assets/picker/TSelectBankrollDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QSet>

namespace orvia::modules::assets {

TUnitPicking::TUnitPicking(TvqQueryInputForm& form, const QString& kind)
    : QObject(&form), m_form(form), m_kind(kind), m_unitField(kind == u"TCD007" ? QStringLiteral("EquipmentSysNo") : QStringLiteral("BankrollSysNo"))
{
    setObjectName(QStringLiteral("UnitPicking"));
    const bool equipment = kind == u"TCD007" || kind == u"TCD014_1";
    m_action = equipment ? form.ActionList1()->addAction(QStringLiteral("ActSelectSysNo"), QStringLiteral("选择设备"))
                         : form.ActionList1()->addAction(QStringLiteral("ActSelectBankroll"), QStringLiteral("选择资产"));
    m_action->OnExecute = [this](TAction*) { Execute(); };
    if (TDBGrid* grid = form.DetailGrid()) {
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addAction(m_action);
    }
}

bool TUnitPicking::Execute()
{
    const uint8_t state = m_form.GetFormState();
    if ((state != FormStates::Append && state != FormStates::Edit) || !m_form.DataModule()) return false;
    return pick(false, m_form.datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), {});
}

bool TUnitPicking::ExecuteBeforeAppend(const QString& blNo, const std::function<bool()>& append)
{
    if (!m_form.DataModule()) return false;
    return pick(true, blNo, append);
}

bool TUnitPicking::pick(bool appending, const QString& blNo, const std::function<bool()>& append)
{
    const uint8_t state = m_form.GetFormState();
    TDataSet& master = m_form.datasetMaster;
    TDataSet& rows = m_form.datasetDetail;
    QStringList preset;
    if (!appending) {
        // A row still being typed is posted before the scan moves off it, so its unit is among the
        // preset ticks.
        if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString s = rows.FieldByName(m_unitField).AsString().trimmed(); !s.isEmpty()) preset << s;
    }

    TSelectBankrollDialog picker(&m_form);
    picker.setWindowFlags(Qt::Dialog);
    picker.setDataModule(m_form.DataModule());
    picker.Initialize();
    picker.SetModuleCode(m_kind);
    picker.BillNo = blNo;
    picker.PresetSysNos = preset.join(u',');
    // The company is set before PrepareSelection reads the list. A bill not yet started has no
    // company to hand over.
    if (!appending) picker.ComNo->SetValue(master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed());
    if (!appending && state == FormStates::Edit && lockedSysNos) picker.LockedSysNos = lockedSysNos();
    // A new bill's units must still have depreciation to adjust.
    if (appending || state == FormStates::Append) picker.SetDepreciationCheck(m_kind == u"TCD012" ? 0 : m_kind == u"TCD016" ? 1 : -1);
    picker.PrepareSelection();
    if ((run ? run(picker) : picker.ShowModal()) != mrOk) return false;
    // The bill is started only after OK, so a cancelled picker leaves none behind. The state is
    // read again because the code below writes into a bill in Append.
    if (append && (!append() || m_form.GetFormState() != FormStates::Append)) return false;

    const QStringList chosen = picker.SelectedSysNos.split(u',', Qt::SkipEmptyParts);
    // The company is the receiving side's, not the pieces'.
    const QString company = picker.ComNo->Value().trimmed();
    if (m_kind != u"TCD007" && master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() != company) {
        if (master.State() == dsBrowse) master.Edit();
        master.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(company));
    }
    QSet<QString> kept;
    // Delete leaves the cursor on the following row, so Next is called for kept rows only. With
    // rows 5, 6, 7 and 5, 7, 8 chosen, row 6 goes, 7 is looked at next, and 8 is appended below. A
    // row with a blank unit goes too, as chosen holds no empty entries.
    for (rows.First(); !rows.Eof();) {
        const QString s = rows.FieldByName(m_unitField).AsString().trimmed();
        if (!chosen.contains(s)) {
            rows.Delete();
            continue;
        }
        kept.insert(s);
        rows.Next();
    }
    for (const QString& s : chosen) {
        if (kept.contains(s)) continue;
        rows.Append();
        rows.FieldByName(m_unitField).SetValue(Variant(s));
        // fillRow reads the picked list's current row, so the list must first stand on this unit.
        // It runs before Post, so the unit and its data are stored together.
        if (fillRow && picker.DataSetList.Locate(QStringLiteral("SysNo"), Variant(s))) fillRow(rows, picker.DataSetList);
        rows.Post();
    }
    rows.First();
    return true;
}

} // namespace orvia::modules::assets
