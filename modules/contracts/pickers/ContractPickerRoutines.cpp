/*
 * Lets bills pick a contract, or a contract together with its plan row, through routines
 * registered by name. SelectContractStages chooses the picker by payment kind, starts it from the
 * caller's present values and copies the result back after a confirmed choice.
 * registerContractPickerRoutines must run before a caller looks the names up.
 */
#include "modules/contracts/pickers/ContractPickerRoutines.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/cash/receipts/TTBC046QueryDialog_SK.h"
#include "modules/contracts/pickers/TTBC046QueryDialog.h"
#include "modules/contracts/pickers/TTBC046QueryDialogEx.h"

namespace orvia::modules::contracts {

namespace {

// The picker's choice written back into the caller's values only when one was taken.
template <class Choice>
bool handBack(bool taken, const Choice& choice, QString& comNo, QString& unitNo, QString& contractNo, QString& blNo, Currency& open,
              int& rowMark)
{
    if (!taken) return false;
    comNo = choice.comNo;
    unitNo = choice.unitNo;
    contractNo = choice.contractNo;
    blNo = choice.blNo;
    open = choice.open;
    rowMark = choice.rowMark;
    return true;
}

// A template because the two pickers have Choice types of their own; both need the six member
// names used here.
template <class Choice>
Choice choiceOf(const QString& comNo, const QString& unitNo, const QString& contractNo, const QString& blNo, const Currency& open, int rowMark)
{
    Choice c;
    c.comNo = comNo;
    c.unitNo = unitNo;
    c.contractNo = contractNo;
    c.blNo = blNo;
    c.open = open;
    c.rowMark = rowMark;
    return c;
}

} // namespace

bool SelectContractStages(TvqDM& dm, QWidget* owner, int payKind, const QString& excludedBill, bool plansOptional, QString& comNo,
                          QString& unitNo, QString& contractNo, QString& blNo, Currency& open, int& rowMark)
{
    if (payKind == ReceiptStages) {
        using Receipts = cash::TTBC046QueryDialog_SK;
        Receipts picker(dm.DBConn, owner);
        auto choice = choiceOf<Receipts::Choice>(comNo, unitNo, contractNo, blNo, open, rowMark);
        // handBack takes choice by reference, so it reads the values as they stand after Execute;
        // a copy passed instead could be taken before Execute ran.
        return handBack(picker.Execute(excludedBill, choice), choice, comNo, unitNo, contractNo, blNo, open, rowMark);
    }
    TTBC046QueryDialogEx picker(owner);
    picker.setDataModule(&dm);
    picker.Initialize();
    auto choice = choiceOf<TTBC046QueryDialogEx::Choice>(comNo, unitNo, contractNo, blNo, open, rowMark);
    return handBack(picker.Execute(payKind, excludedBill, plansOptional, choice), choice, comNo, unitNo, contractNo, blNo, open, rowMark);
}

void registerContractPickerRoutines()
{
    // SelectContract has a fifth, defaulted parameter, and a default is not part of a function's
    // type. The lambda brings it down to the four parameters of SelectContractMethod, while
    // SelectContractStages already matches its type and is registered directly.
    TVQMethodRegist::RegisterMethod<SelectContractMethod>(
        QStringLiteral("SelectContract"),
        [](TvqDM& dm, QWidget* owner, const QString& callerSql, const TSqlCondition& extra) { return SelectContract(dm, owner, callerSql, extra); });
    TVQMethodRegist::RegisterMethod<SelectContractStagesMethod>(QStringLiteral("SelectContractStages"), &SelectContractStages);
}

} // namespace orvia::modules::contracts
