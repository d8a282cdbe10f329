#pragma once
// "查询" of the voucher processing window: the vouchers of an out-account
// type, of a maker, checker or poster, those with a row of an auxiliary accounting item (or one below
// it), and those with a row of a summary, of a subject (or one below it), of
// a debit or credit amount within bounds, or linked to a business bill's
// number. Every value reaches the SQL as a value.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

class QLineEdit;

namespace orvia {
class TSqlCondition;
class TvqLookUpComboBox2;
}

namespace orvia::modules::ledger {

class TVoucherQueryDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVoucherQueryDialog(QWidget* parent = nullptr);

    // The out-account type, taken from the list's filter and given back to it.
    TvqLookUpComboBox2* QShiftToType = nullptr;
    TvqLookUpComboBox2 *RecManNo = nullptr, *CheckManNo = nullptr, *EnterManNo = nullptr;
    TvqLookUpComboBox2* QSubjectNo = nullptr;
    TvqLookUpComboBox2* QCalcProjNo = nullptr;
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
    // The subject box offers the subject tree (SubjectTreeList).
    void LoadSubjects(TADOConnection& connection);

    // The subjects as the subject boxes of the voucher list offer them: in
    // the order of their codes, each as its code and its path of names
    // ("100201 银行存款/工行"), so that a branch reads under its parent.
    static void SubjectTreeList(TClientDataSet& list, TADOConnection& connection);

private:
    TClientDataSet m_subjects;
    void addTerms(TSqlCondition& condition, TSqlCondition& rows) const;
};

} // namespace orvia::modules::ledger
