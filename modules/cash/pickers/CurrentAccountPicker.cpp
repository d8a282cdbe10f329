/*
 * Runs the current-account picker for one party and turns the ticked entries into an unsaved
 * payment bill. The chosen entries travel as a TPaymentSource, copied field by field into the
 * TFundBillSource that the bill maker takes.
 */
#include "modules/cash/pickers/CurrentAccountPicker.h"

#include "modules/cash/pickers/TTCC010_SelectForm.h"

#include <QStringList>

namespace orvia::modules::cash {

IFundBillForm* ShowCurrentAccountPicker(TADOConnection& connection, QWidget* owner, const QString& partyType, const QString& party, const QString& bills,
                                        int kind, int mode, const QString& company, const TCurrentAccountPickerHooks& hooks)
{
    TTCC010_SelectForm picker(connection, owner);
    picker.OpenForPayment(partyType, company, {}, party);
    QStringList named;
    // Numbers may come bare or in single quotes: 'A1', 'A2' and A1,A2 both give A1 and A2.
    for (const QString& no : bills.split(u',', Qt::SkipEmptyParts)) named << no.trimmed().remove(u'\'');
    picker.TickBills(named);
    if ((hooks.runPicker ? hooks.runPicker(picker) : picker.ShowModal()) != mrOk) return nullptr;
    const std::optional<TPaymentSource> chosen = picker.ReadChosenEntries();
    // Kind and mode are looked at only after the picker has closed, so another kind or mode still
    // shows it but returns null.
    if (!chosen || kind != PickerPays || mode != PickerMakesBill) return nullptr;
    TFundBillSource source;
    source.company = chosen->company;
    source.partyType = chosen->partyType;
    source.party = chosen->party;
    source.sum = chosen->sum;
    source.gathPayType = chosen->gathPayType;
    source.gathPayClass = chosen->gathPayClass;
    source.deptNo = chosen->deptNo;
    source.empNo = chosen->empNo;
    source.sourceKind = chosen->sourceKind;
    source.sourceNo = chosen->sourceNo;
    source.entries = chosen->entries;
    source.memo = chosen->memo;
    return CreateCashBankBillFromSource(FundBillKind::Payment, FundMedium::Ask, source, owner, hooks.askMedium);
}

} // namespace orvia::modules::cash
