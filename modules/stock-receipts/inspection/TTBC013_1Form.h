#pragma once
// "入库质检单": the confirmed stock-ins of the depots with their inspection
// state, and below each the inspector's results of its lines. It makes no
// bills; "入库质检" takes the lines of chosen products of the chosen stock-ins
// into an inspection window whose results go to the server in one piece,
// "检验完成" completes the inspection of the chosen stock-ins and "重检" opens
// it again. An entry form shows it on its pages, each page narrowing the list
// (PageKind), and closes with it.

#include "framework/data/bills/BillSql.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/stock-receipts/common/StockInQueryTerms.h"

#include <QEvent>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvia {
class TvqBaseCustDialog;
class TvqLookUpComboBox2;
class TDateEdit;
class TGridSelect;
class TDataSource;
class TDBGrid;
}

namespace orvia::modules::stock_receipts {

// Sent by an embedded form to the nearest form around it, which closes itself.
class TCloseHostEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 0x140E);
    TCloseHostEvent() : QEvent(EventType) {}
};

class TTBC013_1Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC013_1Form(QWidget* parent = nullptr);
    ~TTBC013_1Form() override;
    static TBillFormDescriptor Describe();

    bool EmbeddedInEntryForm = false;
    // "All", "UnAffirm", "UnCheck" or "Check".
    QString PageKind = QStringLiteral("All");

    // The ticked stock-ins, else the current one, each quoted, by commas; empty without rows.
    QString GetChosenBillNos();
    // "入库质检", "检验完成", "重检"; the text shown last, empty when none.
    QString InDepotCheck();
    QString CompleteCheck();
    QString UnCompleteCheck();
    // The windows of "入库质检" run through these when set (else modally); they answer the window's result.
    std::function<int(TvqBaseCustDialog&)> RunPicker, RunInspection;
    // The picker's and the inspection window's rows, while they show.
    TDataSet& PickerRows();
    TDataSet& InspectionRows();
    TGridSelect* PickerTicks() const { return m_pickTicks.get(); }
    QCheckBox* AllEligibleBox() const { return m_allEligible; }
    QCheckBox* ShowUncheckedBox() const { return m_showUnchecked; }
    TvqLookUpComboBox2* HeaderDept() const { return m_headDept; }
    TvqLookUpComboBox2* HeaderInspector() const { return m_headEmp; }
    TDateEdit* HeaderDate() const { return m_headDate; }
    // The header's values written into every inspection row.
    void SetAllCheckRows(const std::function<void(TDataSet&)>& change);
    void HeaderDeptChosen();
    void HeaderInspectorChosen();
    void HeaderDateChosen();
    // "确定" of the inspection window.
    bool SaveCheckInfo(TvqBaseCustDialog& window);
    // The picked rows of the picker as the inspection window's condition; empty when none is picked.
    QString BuildPickedRowsCondition(bills::SqlArgs& args);

    QLineEdit* QueryBillNo() const { return m_qBillNo; }
    TvqLookUpComboBox2* QueryDepot() const { return m_qDepot; }
    TvqLookUpComboBox2* QueryInspectors() const { return m_qInspector; }
    QButtonGroup* QueryCheckState() const { return m_check.state; }
    TSqlCondition GetStartCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC013'"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC014_10"); }
    void Close();

    // The inspection's actions show only to one given their operations on this object.
    void SetPope() override;

protected:
    void RefreshActionStates() override;
    void FilterRecord(TDataSet& ds, bool& accept) override;
    void RegisterQueryConditions() override;

private:
    QString act(const QString& text);
    void buildWindows();
    void eligibleEntered(TField& f, bool eligible);
    void eligibleChanged(bool eligible);
    TvqBaseCustDialog& window(std::unique_ptr<TvqBaseCustDialog>& kept, QWidget* panel, const QString& caption, QSize size);
    int run(TvqBaseCustDialog& dialog, const std::function<int(TvqBaseCustDialog&)>& runner);

    QLineEdit *m_qBillNo = nullptr, *m_qContract = nullptr, *m_qMemo = nullptr, *m_qSourceNo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDept = nullptr, *m_qInspector = nullptr, *m_qType = nullptr, *m_qRecMan = nullptr,
                       *m_qBatch = nullptr, *m_qParty = nullptr, *m_qProduct = nullptr, *m_qKind = nullptr, *m_qSourceType = nullptr,
                       *m_qDepot = nullptr;
    purchasing::TDayPairChoice m_days;
    TCheckQueryRows m_check;
    QButtonGroup *m_qPartyKind = nullptr, *m_qAffirm = nullptr;

    std::unique_ptr<TADODataSet> m_pickRows, m_checkRows;
    std::unique_ptr<TDataSource> m_pickSource, m_checkSource;
    std::unique_ptr<TGridSelect> m_pickTicks;
    QWidget *m_pickPanel = nullptr, *m_checkPanel = nullptr;
    TDBGrid *m_pickGrid = nullptr, *m_checkGrid = nullptr;
    QCheckBox *m_pickAll = nullptr, *m_showUnchecked = nullptr, *m_allEligible = nullptr;
    TvqLookUpComboBox2 *m_headDept = nullptr, *m_headEmp = nullptr;
    TDateEdit* m_headDate = nullptr;
    std::unique_ptr<TvqBaseCustDialog> m_pickWindow, m_checkWindow;
    bool m_next = false;
    bool m_filling = false;
};

} // namespace orvia::modules::stock_receipts
