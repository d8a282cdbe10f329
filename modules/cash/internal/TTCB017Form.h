#pragma once
// "内部结算单" (TCB017): a payment from one company of the group to another
// inside the total account. The paying company is chosen on the bar above
// the list, which lists its bills by each side's confirmation and, when both
// are chosen as confirmed, by the making days. The paying company's staff
// confirm the payment ("付款确认"), the receiving company's the receipt
// ("收款确认"); each is taken back in the reverse order. Only the total-account
// company's staff see the approval drop-down.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB017Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB017Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The filter bar.
    TvqLookUpComboBox2* PayComNo1 = nullptr;
    QComboBox *FKAffirmGroup = nullptr, *SKAffirmGroup = nullptr;
    QRadioButton *ByDate = nullptr, *AllDays = nullptr;
    TDateEdit *DateFrom = nullptr, *DateTo = nullptr;
    // The query panel.
    QLineEdit *QBlNo = nullptr, *QSumFrom = nullptr, *QSumTo = nullptr;
    TvqLookUpComboBox2 *QPayComNo = nullptr, *QGathComNo = nullptr, *QGathPayTypeNo = nullptr, *QOtherGathPayTypeNo = nullptr, *QRecManNo = nullptr;
    TDateEdit *QRecTimeFrom = nullptr, *QRecTimeTo = nullptr;
    QComboBox *QPayAffirmState = nullptr, *QGathAffirmState = nullptr, *QExamineState = nullptr;

    // The list as the bar chooses it.
    void RefreshList();
    // The bar's condition.
    TSqlCondition FilterCondition() const;
    // One side's step on the current bill after the question; whether it went through.
    bool Affirm(int mode);
    // The total-account company and the operator's, as read at creation.
    QString TotalAccountComNo() const { return m_totalCom; }
    QString OperatorComNo() const { return m_operatorCom; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    void FormCreate() override;
    void FormShow() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    void LoadCurrentBill() override;
    void SetFormState(uint8_t state) override;
    TSqlCondition GetQueryCondition() const override;
    void AfterPost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    void buildBar();
    void buildQueryPanel();
    void kindChanged();
    void offerCompanies(const char* field, const char* other);
    void updateAffirmActions();
    QString current(const char* field) const;
    bool isTotalAccountEmp() const;
    // Why the listed bill may not be changed or deleted (`start` the refusal's first line) once a side confirmed it; empty when it may.
    QString confirmedRefusal(const char* start) const;

    QString m_totalCom, m_operatorCom;
    bool m_shown = false;
    // What the last appended bill chose, for continuous input.
    QString m_lastPay, m_lastGath, m_lastKind, m_lastOther;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::cash
