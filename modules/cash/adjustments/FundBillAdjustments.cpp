/*
 * Changes codes on saved fund bills in bulk, in three steps that a caller chains: find the bill
 * numbers chosen in a list, ask for the new codes in a dialog, and write them to the bills in one
 * transaction. An empty list from either of the first two steps means there is nothing to write.
 * The codes asked for come back in the order of their boxes, which is also the order in which the
 * writing step binds its values.
 */
#include "modules/cash/adjustments/FundBillAdjustments.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/apportion/ApportRows.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridSelect.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::cash {

QStringList ChosenBillNumbers(TADODataSet& list, TGridSelect* select, const QString& keyField, const QString& numberField)
{
    if (!list.Active() || list.IsEmpty()) return {};
    QStringList keys;
    if (select) select->GetSelectedList(keys);
    if (keys.isEmpty()) keys << list.FieldByName(keyField).AsString().trimmed();
    if (keyField.compare(numberField, Qt::CaseInsensitive) == 0) return keys;
    // Ticked by their row key: their numbers from the list.
    QStringList numbers;
    // The list is walked row by row, so the numbers come back in list order and not in the order
    // of ticking. A ticked key that the list does not hold yields no number.
    const int keyAt = list.FieldByName(keyField).Index(), noAt = list.FieldByName(numberField).Index();
    for (int r = 0; r < list.RecordCount(); ++r)
        if (keys.contains(list.ValueAt(r, keyAt).toString().trimmed())) numbers << list.ValueAt(r, noAt).toString().trimmed();
    return numbers;
}

QStringList AskAdjustedCodes(QWidget* parent, const QString& title, const std::vector<AdjustedCode>& codes, const QStringList& current,
                             const QString& hintCaption, const std::function<int(TvqDialog&)>& run)
{
    TvqDialog dialog(parent);
    dialog.setObjectName(title);
    dialog.setWindowTitle(title);
    dialog.LabelCaption()->setText(title);
    auto* rows = new QFormLayout(dialog.ClientArea());
    std::vector<TvqLookUpComboBox2*> combos;
    for (size_t i = 0; i < codes.size(); ++i) {
        auto* combo = new TvqLookUpComboBox2(dialog.ClientArea());
        combo->setObjectName(codes[i].name);
        combo->setDispatchCode(codes[i].dispatchCode);
        // `current` may be shorter than `codes`; boxes beyond its end start without a value.
        if (i < size_t(current.size())) combo->SetValue(current[int(i)]);
        rows->addRow(codes[i].caption, combo);
        combos.push_back(combo);
    }
    QStringList chosen;
    // The handler refers to locals of this function, which works because the dialog also runs
    // inside it. The first empty box stops the handler before `chosen` is filled, so an incomplete
    // answer is never returned.
    QObject::connect(dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, &dialog, [&] {
        for (size_t i = 0; i < combos.size(); ++i)
            if (combos[i]->Value().trimmed().isEmpty()) {
                messageBox(&dialog, codes[i].missing, hintCaption, MB_OK | MB_ICONINFORMATION);
                return;
            }
        chosen.clear();
        for (TvqLookUpComboBox2* c : combos) chosen << c->Value().trimmed();
        dialog.setModalResult(mrOk);
    });
    dialog.resize(320, 120 + 30 * int(codes.size()));
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return {};
    return chosen;
}

void AdjustFundBills(TADOConnection& connection, const FundBillAdjustment& of, const QStringList& bills, const QString& assignments,
                     const std::vector<Variant>& values, bool owner, bool moveEntries)
{
    if (bills.isEmpty()) return;
    // The server asks for the right of the adjustment before it writes, and checks each bill in the same transaction.
    TOperationScope scope(connection, TOperation::OfBill(of.kind, of.handle, bills, of.numberField));
    // Names and assignments become part of the statement text, while values are bound. The
    // three-argument form of arg() fills all places in one pass, so a percent sign in an
    // assignment is not taken for a place. Two values need :V0 and :V1 in `assignments`.
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE BlKindNo = :Kind AND %3 = :No")
                               .arg(of.table, assignments, of.numberField);
    for (const QString& no : bills) {
        bills::SqlArgs args{{QStringLiteral("Kind"), Variant(of.kind)}, {QStringLiteral("No"), Variant(no)}};
        for (size_t i = 0; i < values.size(); ++i) args.push_back({QStringLiteral("V%1").arg(i), values[i]});
        bills::execute(connection, update, args);
        // `moveEntries` has an effect only together with `owner`, as the values must then be
        // department first and employee second; at() throws if one is absent.
        if (owner && moveEntries)
            bills::execute(connection, QStringLiteral("UPDATE TCC010 SET DeptNo = :Dept, OperationEmpNo = :Emp WHERE BlKindNo = :Kind AND BlNo = :No"),
                           {{QStringLiteral("Dept"), values.at(0)}, {QStringLiteral("Emp"), values.at(1)}, {QStringLiteral("Kind"), Variant(of.kind)},
                            {QStringLiteral("No"), Variant(no)}});
        QueueFundBillCheck(connection, of.kind, no, of.checkMode);
    }
    // The shares are rewritten for all bills together, still before the commit, so a failure here
    // also keeps the bill updates from being committed.
    if (owner) CopyApportRowsToBills(connection, of.kind, bills, values.at(0), values.at(1));
    scope.commit();
}

} // namespace orvia::modules::cash
