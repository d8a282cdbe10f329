#pragma once
// "排产单": the scheduling bills in a list with their serial numbers below;
// a bill is entered in the pop-up dialog, either from a production-order line
// ("从订单导入" fills the line's order, product, company and the quantity
// not yet scheduled) or directly for a product.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TDBGrid;
class TvqDialog;
} // namespace orvia

namespace orvia::modules::production {

class TTEB003ImportForm;
class TTEB003SetForm;

class TTEB003Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEB003Form(QWidget* parent = nullptr);
    ~TTEB003Form() override;
    static TBillFormDescriptor Describe();

    // The new bill takes the order line (order number, the line's row mark) with what of it is not yet
    // scheduled; false, with the reason shown, when the line is gone, closed or fully scheduled.
    bool ImportOrderLine(const QString& orderNo, int rowMark);
    // "从订单导入": a new bill from the line chosen in the order dialog (through the seam when set); false when
    // nothing came over.
    bool ActImportOrderExecute();
    std::function<int(TTEB003ImportForm&)> runImportDialog;
    // "确认完工" of the listed direct bill at that time (its quantity becomes what was received), and "取消完工";
    // false, with the reason shown, when refused.
    bool CompleteWorking(const DateTime& at);
    bool ClearCompletion();
    // "确认完工" as the user does it: the time asked in the completion dialog (through the seam when set), then
    // CompleteWorking; false when the dialog is cancelled or the completion refused.
    bool ActCompleteWorkExecute();
    std::function<int(TTEB003SetForm&)> runCompletionDialog;
    // "生成随工单" of the listed bill: refused unless it is in force, confirmed, then the quantity asked in its
    // dialog (a single-piece product gets a ticket per piece whatever is typed). The dialog runs through the seam when set.
    void ActCreateWorkingBlExecute();
    std::function<int(TvqDialog&)> runTicketQuantity;
    // The tickets of the typed quantity made by the server in one transaction; false, with the reason shown, when refused.
    bool GenerateJobTickets(const QString& quantity);
    // The serial numbers of the listed bill.
    TADODataSet SerialDataSet;
    void LoadSerials();
    // "生成序列号" and "取消序列号" of the listed bill of a product managed by serial number, after asking; false when
    // nothing changed (the reason shown when refused).
    bool ActCreateListExecute();
    bool ActCancelPrdListNoExecute();
    // "物料处理": the material browse of the ticked bills (or the current one); the browse runs through the seam when set.
    void ActQLMaterialExecute();
    std::function<int(class TTEB001_MForm&)> runBrowse;
    // The serial and ticket actions as the listed bill allows them.
    void UpdateScheduleActions();

protected:
    void InitNewRecord() override;
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    bool runCompletion(const QString& mode, const Variant& at);
    bool changeSerials(const QString& question, const QString& procedure);
    class TTEB001_MForm* m_browse = nullptr;
    void ticketQuantityTyped();
    TvqDialog* m_ticketDialog = nullptr;
    TTEB003SetForm* m_setForm = nullptr;
    TTEB003ImportForm* m_import = nullptr;
    QLineEdit* m_createNum = nullptr;
    Event<TDataSet&>::Connection m_scroll;
    TDataSource m_serialSource;
    TDBGrid* m_serialGrid = nullptr;
};

} // namespace orvia::modules::production
