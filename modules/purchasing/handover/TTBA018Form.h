#pragma once
// "采购发票交接": hand-overs of purchase invoices from one employee to
// another. The list of hand-overs has the invoices of the current one below
// it; a hand-over is entered in the pop-up dialog with its company and the
// invoices ticked in the picker ("筛选": the company's invoices of no
// hand-over, by verification state and by entry or invoice days). "接收" is
// for anyone but who handed them over; a received hand-over is neither
// changed nor deleted until its receipt is taken back.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QPushButton;
class QTabWidget;

namespace orvia {
class TDateEdit;
class TDBGrid;
class TGridColumnAutoFit;
class TResultMarks;
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA018InputRule;

class TTBA018Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA018Form(QWidget* parent = nullptr);
    ~TTBA018Form() override;
    static TBillFormDescriptor Describe();

    // The picker of the bill being entered; the invoices of the listed hand-over are dataSetResultDetail.
    TADODataSet Picker;
    QWidget* AppendPanel() const { return m_appendPanel; }
    TvqDBLookUpComboBox2* PickerCompany() const { return m_pickCom; }
    QCheckBox* StateBox(int i) const { return m_states[i]; }
    // "制单日期" or "开票日期": which pair of days the picker asks for.
    QComboBox* DayKind() const { return m_dayKind; }
    TDateEdit* DayFrom() const;
    TDateEdit* DayTo() const;
    // "筛选": the candidates for the bill being entered (phrase 7212 without a company).
    void Filter();
    void TickInvoice(const QString& blNo, bool on);
    QStringList TickedInvoices() const;
    // "接收" and "取消接收" of the listed hand-over; BitBtn3 runs the one that applies.
    void Receive();
    void CancelReceive();
    QPushButton* ReceiveButton() const { return m_receiveButton; }
    // The tick column's box ticks every picked invoice, or none; a click on the tick column's title shows the
    // ticked ones first.
    QCheckBox* SelectBox() const;
    void SortPickerBy(const QString& field);
    // The bar over the list: the query's company, hand-over days and receipt state as last asked.
    TvqLookUpComboBox2* TopCompany() const { return m_topCom; }
    TDateEdit* TopDayFrom() const { return m_topFrom; }
    TDateEdit* TopDayTo() const { return m_topTo; }
    QComboBox* TopReceiveState() const { return m_topState; }
    // The query: company, the employees who handed over and who received, hand-over or receipt days, receipt state
    // ("全部", "未接收", "已接收").
    QComboBox* QueryReceiveState() const { return m_qState; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QueryHandoverMan() const { return m_qHandover; }
    TvqLookUpComboBox2* QueryReceiveMan() const { return m_qReceiver; }
    const TDayPairChoice& QueryDays() const { return m_qDays; }
    TSqlCondition GetStartCondition() const override;
    // An invoice of the picker (a click on its number) or of the listed hand-over (a double click) opens in
    // its own form; tests look instead.
    std::function<void(const QString& kind, const QString& blNo)> OpenInvoice;
    void OpenPickedInvoice();
    void OpenListedInvoice();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("HandInBN"); }
    QString GetBlNoFieldName() const override { return QStringLiteral("HandInBN"); }
    QString GetViewName() override { return QStringLiteral("VBA018"); }
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA018'"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBA004"); }
    std::unique_ptr<TRule> CreateRule() override;
    void FormCreate() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void RefreshActionStates() override;
    void SetFormState(uint8_t state) override;
    void SetPope() override;
    void RegisterQueryConditions() override;
    // The query's choice goes into the bar over the list.
    void DoAtBeforeQueryPost() override;

private:
    TTBA018InputRule* handoverRule();
    bool received() const;
    // The rule checks the operator's data range on the bill's company and hand-over day.
    void handConstraintValues(const TDataSet& bill);
    // The picker over the condition, the invoices of this hand-over ticked.
    void fillPicker(const QString& where);
    // The picker's own condition: company, days and verification states.
    QString candidateCondition(const QString& company, const QDate& from, const QDate& to, const QString& dayField) const;
    QString editedBill() const;
    void buildPicker();
    static void showInvoiceFields(TDataSet& invoices, bool picker);
    void buildTopBar();
    void buildQueryPanel();
    void showDayPair();

    TDataSource m_srcPicker;
    std::unique_ptr<TResultMarks> m_ticks;
    // The picker's and the listed hand-over's invoice columns fitted to what they show.
    std::unique_ptr<TGridColumnAutoFit> m_pickerFit, m_listInvoicesFit;
    QWidget* m_appendPanel = nullptr;
    TDBGrid* m_pickerGrid = nullptr;
    TvqDBLookUpComboBox2* m_pickCom = nullptr;
    QCheckBox* m_states[3] = {};
    QComboBox *m_dayKind = nullptr, *m_qState = nullptr, *m_topState = nullptr;
    TDayRangeEdits m_recDays, m_makeOutDays; // rows m_recDaysRow and the next of m_pickerRows
    QFormLayout* m_pickerRows = nullptr;
    int m_recDaysRow = 0;
    TDateEdit *m_topFrom = nullptr, *m_topTo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qHandover = nullptr, *m_qReceiver = nullptr, *m_topCom = nullptr;
    QPushButton* m_receiveButton = nullptr;
    TDayPairChoice m_qDays;
    TAction *m_receive = nullptr, *m_cancelReceive = nullptr;
};

} // namespace orvia::modules::purchasing
