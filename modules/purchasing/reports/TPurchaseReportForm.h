#pragma once
// What the purchase and rebate reports have alike on the standard report
// window, beyond the sales reports' condition page (business days,
// choosers limited to the operator's rights, the date check, the condition
// as terms): the settlement-party type and its parties, the supplier-class
// levels and tree (while supplier classes are in use), the bill-state
// condition of several kinds and the company a balance report runs for.

#include "modules/sales/reports/TSalesReportForm.h"

class QCheckBox;
class QHBoxLayout;

namespace orvia {
class TEdit;
}

namespace orvia::modules::purchasing {

class TPurchaseReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    using sales::TOrderLinesReportForm::TOrderLinesReportForm;

protected:
    // The window's class name, title and procedure; rows are logged as the kind's.
    void NamePurchaseReport(const char* className, const char* title, const char* procedure, const char* logKind);
    // A party-type choice whose change empties the party chooser and whose
    // value ("" for all of `allTypes`) filters the parties it offers.
    TRadioGroup* AddPartyType(const char* caption, const QStringList& items, const QStringList& values, TvqLookUpComboBox2& parties,
                              const QStringList& allTypes);
    void FilterParties();
    // The type chosen ("" for all).
    QString PartyType() const;
    // Supplier classes (function 117): the group items, one per top class with
    // its levels, and the tree of the condition page (the suppliers of its checked classes).
    bool SupplierClassesInUse();
    void AddSupplierClassItems(TSelectItems& items, int levelKind);
    TvqLookUpTreeView* AddSupplierClassTree(const char* name);
    void AddSupplierClassTerm(ReportTerms& terms, TvqLookUpTreeView* tree);
    // A choice of the refresh panel, its caption before its items in a row;
    // a new choice narrows the rows shown again.
    TRadioGroup* AddRefreshChoice(const char* name, const char* caption, const QStringList& items);
    // A check box of the refresh panel, checked at first, that does the same.
    QCheckBox* AddRefreshBox(const char* name, const char* caption);
    // A check box in a row of boxes.
    QCheckBox* AddBox(QHBoxLayout& row, const char* name, const char* caption);
    // The text of a condition no row meets (the empty opening run).
    static QString NothingText();
    // A balance report's days checked as given and in order.
    bool DaysGiven(const char* missing);

private:
    TRadioGroup* m_partyType = nullptr;
    TvqLookUpComboBox2* m_parties = nullptr;
    QStringList m_allTypes;
};

// Payment-state boxes of an order report: "全部" against the three states,
// and the two ways an open amount is worked out, exclusive.
struct TPaymentStateBoxes {
    QCheckBox *State1 = nullptr, *State2 = nullptr, *State3 = nullptr, *All = nullptr;
    void Clicked(QCheckBox* box);
    // The numbers of the checked states (none: no condition).
    QStringList Chosen() const;
};

} // namespace orvia::modules::purchasing
