#pragma once
// "关联到销货单" and "关联到服务收入单": the deliveries (or service income
// bills) of the order's customer and company that name no order yet, listed
// one at a time with their lines; "确定" has the data server link the current
// one to the order ("LinkBillToSalesOrder;1"), which checks that it fits and
// raises the order lines' executed quantities in the same transaction. The
// list is read again after each link; the dialog closes when none is left.
// The two dialogs differ only in the data of their variant.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace orvia {
class TADOConnection;
class TDBGrid;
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
    bool lineKeyHidden;     // the lines' first column (their bill number) is not shown
};

class TTBB001RelationForm : public TvqDialog {
    Q_OBJECT
public:
    TTBB001RelationForm(const TRelationVariant& variant, TADOConnection& connection, QWidget* parent = nullptr);
    static const TRelationVariant& Deliveries();
    static const TRelationVariant& ServiceIncome();

    // The order, its settling party and company.
    void SetOrder(const QString& billNo, const QString& customer, const QString& company);
    // Lists the candidates of the conditions; false (with the message) for a date range the wrong way round.
    bool RefreshCandidates();
    // Links the current candidate; the refusal shown when it does not fit.
    void LinkCurrentBill();

    TADODataSet Candidates, Lines;
    TDBGrid* CandidateGrid() const { return m_candidates; }
    TDBGrid* LineGrid() const { return m_lines; }
    QDateEdit *dtFrom, *dtTo;
    QLineEdit* ContractNo;
    // The order's settling party, shown and not to be changed.
    TvqLookUpComboBox2* cbbcust;
    // "单据记录数：" and the number of candidates.
    QLabel* LabelCount;

protected:
    void FormShow() override;

private:
    void loadLines();
    void hideLineKey();
    const TRelationVariant& m_variant;
    TADOConnection& m_connection;
    QString m_order, m_customer, m_company;
    TDBGrid *m_candidates, *m_lines;
    bool m_shown = false;
};

} // namespace orvia::modules::sales
