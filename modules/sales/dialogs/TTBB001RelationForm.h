#pragma once
// "关联到销货单" and "关联到服务收入单": the deliveries (or service income
// bills) of the order's customer and company that name no order yet, listed
// by the import dialog with the lines of the current one below; "确定" has the
// data server link the current one to the order ("LinkBillToSalesOrder;1"),
// which checks that it fits and raises the order lines' executed quantities in
// the same transaction. One bill is linked at a time (the marks are hidden);
// the list is read again after each link and the dialog closes when none is
// left. The two dialogs differ only in the data of their variant.

#include "framework/forms/import/TvqImportMoreDialog.h"

class QLineEdit;

namespace orvia {
class TADOConnection;
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

struct TRelationVariant {
    const char* className;
    const char* queryTitle; // as it is made, the candidates being queried
    const char* title;      // while shown
    const char* hint;       // above the conditions
    const char* billKind;   // of the candidates
    const char* lineSql;    // the lines of the current candidate
    const char* lineLabels; // the view whose labels the lines take
    const char* lineFields; // the lines' columns
    bool lineKeyHidden;     // the lines' first column (their bill number) is not shown
};

class TTBB001RelationForm : public TvqImportMoreDialog {
    Q_OBJECT
public:
    TTBB001RelationForm(const TRelationVariant& variant, TADOConnection& connection, QWidget* parent = nullptr);
    static const TRelationVariant& Deliveries();
    static const TRelationVariant& ServiceIncome();

    // The order, its settling party and company.
    void SetOrder(const QString& billNo, const QString& customer, const QString& company);
    // Reads the candidates of the conditions again (after a link); false with
    // the message for a date range the wrong way round or a read that failed.
    bool RefreshCandidates();
    // Links the current candidate; the refusal shown when it does not fit.
    void LinkCurrentBill();

    TSqlCondition GetWhereParams() override;
    void Import() override { LinkCurrentBill(); }

    // The candidates as listed (the current row is the one "确定" links), and their lines.
    TDataSet& Candidates() { return ImportMasterEx; }
    TDataSet& Lines() { return ImportDetailEx; }
    TDBGrid* CandidateGrid() const { return DBGridEh1; }
    TDBGrid* LineGrid() const { return DBGridEh2; }
    TDateEdit *dtFrom, *dtTo;
    QLineEdit* ContractNo;
    // The order's settling party, shown and not to be changed.
    TvqLookUpComboBox2* cbbcust;

protected:
    void FormCreate() override;
    void FormShow() override;
    void Query() override;
    void RebuildDetailCopy() override;

private:
    bool daysReversed() const;
    // One candidate at a time: no marks, the current one kept.
    void HideMarkColumns();
    const TRelationVariant& m_variant;
    QString m_order, m_customer, m_company;
};

} // namespace orvia::modules::sales
