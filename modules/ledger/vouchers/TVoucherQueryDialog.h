#pragma once
// "查询" of the voucher processing window: the vouchers of an out-account
// type, of a maker, checker or poster, those with a row of an auxiliary accounting item (or one below
// it), and those with a row of a summary, of a subject (or one below it), of
// a debit or credit amount within bounds, or linked to a business bill's
// number. Every value reaches the SQL as a value.

#include "framework/forms/TvqDialog.h"
#include "platform/ui/tree/TreeComboBox.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TADOConnection;
class TADODataSet;
class TSqlCondition;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
}

namespace orvia::modules::ledger {

class TVoucherQueryDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVoucherQueryDialog(QWidget* parent = nullptr);

    // The out-account type, taken from the list's filter and given back to it.
    TvqLookUpComboBox2* QShiftToType = nullptr;
    TvqLookUpComboBox2 *RecManNo = nullptr, *CheckManNo = nullptr, *EnterManNo = nullptr;
    // The subjects under their types, and the auxiliary accounting items:
    // a voucher is listed when a row's subject or item lies in what is ticked.
    TvqLookUpTreeView* QSubjectNo = nullptr;
    TvqLookUpTreeView* QCalcProjNo = nullptr;
    QLineEdit *QBrief = nullptr, *RecBlNo = nullptr;
    QLineEdit *jiesumfrom = nullptr, *jiesumto = nullptr, *daisumfrom = nullptr, *daisumto = nullptr;

    // Cleared each time the dialog opens; the credit bounds, the subject and
    // the bill number stay as they were.
    void PrepareToShow();
    // The terms of the dialog (none when it was never made) and the subject
    // of the list's filter joined to the condition with " AND " (nothing when
    // none is set); the terms on rows hold for one row together.
    static void AddConditions(TSqlCondition& condition, const TVoucherQueryDialog* dialog, const QString& panelSubject);
    // Whether the bill number names no voucher's bill (the user is told).
    bool UnknownBill(TADOConnection& connection);
    // Fills the subject and item trees.
    void LoadTrees(TADOConnection& connection);

    // The subjects as the list's subject box drops them down: a node per
    // subject below its parent subject, its text the code and the path of
    // names ("100201 银行存款/工行").
    static std::vector<TTreeComboBox::Node> SubjectTreeNodes(TADOConnection& connection);

private:
    std::vector<std::unique_ptr<TADODataSet>> m_treeRows;
    void addTerms(TSqlCondition& condition, TSqlCondition& rows) const;
};

} // namespace orvia::modules::ledger
