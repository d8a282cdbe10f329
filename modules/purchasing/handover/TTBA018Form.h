#pragma once
// "采购发票交接": hand-overs of purchase invoices from one employee to
// another. A hand-over is entered with its company and the invoices ticked in
// the picker ("筛选": the company's invoices of no hand-over, by verification
// state and by entry or invoice days); the list shows each hand-over's
// invoices below it. "接收" is for anyone but who handed them over; a received
// hand-over is neither changed nor deleted until its receipt is taken back.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/ui/DataSource.h"

#include <QSet>

#include <functional>

class QCheckBox;
class QComboBox;

namespace orvia {
class TDateEdit;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA018InputRule;

class TTBA018Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA018Form(QWidget* parent = nullptr);
    ~TTBA018Form() override;
    static TBillFormDescriptor Describe();

    // The picker and the invoices of the listed hand-over.
    TADODataSet Picker, ListInvoices;
    QCheckBox* StateBox(int i) const { return m_states[i]; }
    QComboBox* DayKind() const { return m_dayKind; }
    TDateEdit* DayFrom() const { return m_from; }
    TDateEdit* DayTo() const { return m_to; }
    // "筛选": the candidates for the bill being entered (phrase 7212 without a company).
    void Filter();
    void TickInvoice(const QString& blNo, bool on);
    QStringList TickedInvoices() const;
    // "接收" and "取消接收" of the listed hand-over.
    void Receive();
    void CancelReceive();
    // "全选": every picked invoice ticked, or none; a click on the tick column's title shows the ticked ones first.
    QCheckBox* SelectBox() const { return m_selectAll; }
    void SortPickerBy(const QString& field);
    // The query: company, the employees who handed over and who received, hand-over or receipt days, receipt state
    // ("全部", "未接收", "已接收").
    QComboBox* QueryReceiveState() const { return m_qState; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QueryHandoverMan() const { return m_qHandover; }
    TvqLookUpComboBox2* QueryReceiveMan() const { return m_qReceiver; }
    const TDayPairChoice& QueryDays() const { return m_qDays; }
    TSqlCondition GetQueryCondition() const override;
    // An invoice of the picker (a click on its number) or of the listed hand-over (a double click) opens in
    // its own form; tests look instead.
    std::function<void(const QString& kind, const QString& blNo)> OpenInvoice;
    void OpenPickedInvoice();
    void OpenListedInvoice();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("HandInBN"); }
    QString GetBlNoFieldName() const override { return QStringLiteral("HandInBN"); }
    QString GetViewName() override { return QStringLiteral("VBA018"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void RefreshActionStates() override;

private:
    TTBA018InputRule* handoverRule();
    bool received() const;
    void loadListInvoices();
    void markPicked(const QString& blNo, bool on);

    TDataSource m_srcPicker, m_srcListInvoices;
    TDBGrid *m_pickerGrid = nullptr, *m_listInvoicesGrid = nullptr;
    QCheckBox* m_states[3] = {};
    QComboBox *m_dayKind = nullptr, *m_qState = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qHandover = nullptr, *m_qReceiver = nullptr;
    QCheckBox* m_selectAll = nullptr;
    TDayPairChoice m_qDays;
    QSet<QString> m_ticked;
    TAction *m_receive = nullptr, *m_cancelReceive = nullptr;
};

} // namespace orvia::modules::purchasing
