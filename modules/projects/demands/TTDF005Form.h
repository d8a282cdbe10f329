#pragma once
// "服务需求单": customers' service demands and installation bills, listed
// together with their equipment rows below. "服务需求单" begins a demand,
// "安装调试单" an installation bill; a new record is numbered, submitted on
// the server's day at its time, registered by the operator and in "STA"
// until its first save. A closed record ("END") is neither changed nor
// deleted. The list is queried by number, customer, submitter, the day of
// submission and the kinds, typed text matched as itself.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
#include <utility>
#include <vector>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace orvia {
class TDatasetRowMark;
class TDatasetRowNum;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TServiceDemandBills;
class TServiceDemandFilters;
class TServiceDemandQuery;
class TServiceDemandEntry;
class TServiceDemandPages;

class TTDF005Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF005Form(QWidget* parent = nullptr);
    ~TTDF005Form() override;
    static TBillFormDescriptor Describe();

    // The record being begun or edited is an installation bill.
    bool InstallMode = false;
    // Number of the record saved last; empty after a cancel (each entry begins with it empty).
    QString SavedProjNo;
    // Set by an opener that hands the form one listed record: the edit starts as the form shows,
    // and the form closes after the save or the cancel.
    bool EditOnOpen = false;
    // While a record with work records is edited: the highest equipment row number it had then.
    // Those rows stay; rows added in the edit may go again.
    int LockedEquipmentSn = 0;
    TAction* ActAppendOther = nullptr; // "安装调试单"
    // "任务分派" while a record is edited: a new task from what the dialog holds (hidden while appending).
    TAction* ActAssignTask = nullptr;
    // "结案" for a listed record in service, "取消结案" for a closed one.
    TAction* ActClose = nullptr;
    // Shows the close-time dialog and gives its result (a test seam; modal by default).
    std::function<int(class TTDF005_4Form&)> RunCloseTimes;
    // Closes or reopens the listed record, as its state says.
    void CloseListed();
    // Fills the installation bill being entered from confirmed stock-out lines (bill, mark) of one
    // customer: its customer and submitter from the first bill, and one equipment row per unit in
    // place of those there, each with its serial number by position. A serial number the ledger
    // holds already refuses the whole import before anything changes.
    // False when it refused them (it says why).
    bool ImportStockOut(const std::vector<std::pair<QString, int>>& rows);
    // "从出库单导入" while an installation bill is entered: the stock-out lines ticked in the import
    // dialog go through ImportStockOut.
    TAction* ActImportStockOut = nullptr;
    void ImportFromStockOut();
    std::function<int(class TTDF005ImportForm&)> RunStockOutPicker;
    // "选择故障设备" while a record is entered: the units chosen in the dialog become its equipment
    // rows (kept rows stay as they are, rows of units no longer chosen go), and its customer theirs.
    TAction* ActSelectEquipment = nullptr;
    void SelectFaultEquipment();
    // Shows the selection dialog and gives its result (a test seam; modal by default).
    std::function<int(class TFaultEquipmentDialog&)> RunEquipmentDialog;
    // "服务记录": the service history of the listed record's current unit.
    TAction* ActServiceRecords = nullptr;
    void ShowServiceRecords();
    std::function<int(class TTBD007_EquipmentServerForm&)> RunServiceRecords;
    // "文本模板" while a record is entered: the service description's template kept, and the
    // description then taken from it.
    TAction* ActTemplate = nullptr;
    void UseTemplate();
    std::function<void(class TTAF187Form&)> RunTemplateForm;
    // "无报修客户查询": the ledger's customers not heard of for a while.
    TAction* ActQuietCustomers = nullptr;
    void ShowQuietCustomers();
    std::function<void(class TTDF005_5Form&)> RunQuietCustomers;

    // "故障分析": the damaged parts of the current equipment row's unit, for a service demand's
    // row with a serial number.
    TAction* ActFaultAnalysis = nullptr;
    void AnalyseFault();
    // The analyses of the current equipment row's unit (by its serial number), below the rows.
    TADODataSet FaultAnalyses;
    void LoadFaultAnalyses();
    std::function<void(class TTAD022Form&)> RunFaultAnalysis;

    // A short message about a task of the listed record to its taker, through the bill messages.
    // Sends a task's short message to its taker; true when it went out.
    bool SendTaskMessage(const QString& taskNo, const QString& takerNo, const QString& text);

    // The query panel's controls.
    TServiceDemandQuery& Query() const { return *m_query; }
    // The quick filters above the list.
    TServiceDemandFilters& Filters() const { return *m_filters; }
    QLineEdit* QueryProjNo() const;
    QLineEdit* QueryDescr() const;
    TSqlCondition GetStartCondition() const override;
    // The tasks, work records and return visits of the listed record.
    TServiceDemandPages& Pages() const { return *m_pages; }
    // The bills of other modules made for the listed record.
    TServiceDemandBills& Bills() const { return *m_bills; }
    // The customer, contact and submitter fields of the record entered, its phone and summary.
    TServiceDemandEntry& Entry() const { return *m_entry; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    void DoRefreshTimer() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void AfterPost() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TDF005'"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VAD020"); }
    // Below the equipment rows: the record's tasks, work records and return visits.
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    QString GetBillMessageType() override;
    QString GetBillMessageText() override;
    QString GetBillMessageExtra() override;
    QString GetBlKindNo() const override;
    // 650 wide; taller while the summary shows.
    QPoint GetInputDialogSize() const override;
    QString GetCurrentBillNo() const override;
    void RefreshBeforeDialog() override;

private:
    // The dialog's own buttons for the record's work, in the middle of its bottom row; which show
    // follows the kind entered and the state.
    void showDialogButtons();
    bool showsInstallation(uint8_t state) const;
    struct DialogButton {
        TAction* action;
        class QPushButton* button;
    };
    std::vector<DialogButton> m_dialogButtons;
    bool m_shown = false;
    uint8_t m_lastState = 0;
    // Whether the current equipment row is one the edit keeps (told so when it is).
    bool equipmentRowLocked();
    struct TaskMessage {
        QString taskNo, takerNo, text;
    };
    // The task message being sent; empty otherwise.
    TaskMessage m_taskMessage;
    bool listedClosed() const;
    bool m_beginInstallation = false;
    void lockClosed();
    std::unique_ptr<TServiceDemandQuery> m_query;
    std::unique_ptr<TServiceDemandFilters> m_filters;
    class TTDF005ImportForm* m_stockOutPicker = nullptr;
    std::unique_ptr<TDatasetRowNum> m_rowNumbers;
    std::unique_ptr<TDatasetRowMark> m_rowMarks;
    std::unique_ptr<TServiceDemandPages> m_pages;
    std::unique_ptr<TServiceDemandBills> m_bills;
    std::unique_ptr<TServiceDemandEntry> m_entry;
    friend class TServiceDemandPages;
    friend class TServiceDemandBills;
};

} // namespace orvia::modules::projects
