#pragma once
// The dialog that lists the bills related to one bill: one tab per registered
// relation that finds rows, one grid moved onto the active tab, and a double
// click that opens the bill of the row.

#include "framework/data/bills/VQSourceBill.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace orvia {

class TGridColumnAutoFit;

class TDBGrid;

class TTViewbackForm : public TForm {
    Q_OBJECT
public:
    TTViewbackForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTViewbackForm() override;

    QTabWidget* PageControl1 = nullptr;
    TDBGrid* DBGridEh1 = nullptr;
    TGridColumnAutoFit* m_fitter = nullptr;
    QWidget* ToolPanel = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* ViewColBtn = nullptr;
    TDialogFilterColumn* ColumnDialog = nullptr; // owned by the form
    QLabel* FTitleLable = nullptr;
    TDataSource BillDs;

    std::vector<std::unique_ptr<bills::VQDestinationBill>> Relations;
    QString RelationCaption;
    bool HasRelations = false;

    // `registrations`: empty, or registration numbers separated by commas.
    void ShowRelations(const QString& blKindNo, const QString& blNo, const QString& linkedKindNo, const QString& linkedNo,
                       const QString& registrations = {});
    void ShowVoucherRelations(const QString& blKindNo, const QString& blNo, const QString& linkedKindNo,
                              const QString& linkedNo);

    void PageControl1Change();
    void DBGridEh1DblClick();
    void ActCloseExecute() { close(); }
    // Only while the grid shows an open dataset.
    void actViewColExecute();
    void ShowFilterFrmExecute(TDBGrid& grid);
    // Runs the column dialog modally; a seam for tests.
    std::function<int(TDialogFilterColumn&)> runColumnDialog = [](TDialogFilterColumn& d) { return d.ShowModal(); };

    // The relation behind the active tab, or none.
    bills::VQDestinationBill* ActiveRelation() const;

    // Opens a bill by kind and number; the program sets the bill opener of the
    // bill-trace service here.
    static std::function<void(const QString& blKindNo, const QString& blNo)>& OpenRelatedBill();

protected:
    void FormShow() override;

private:
    std::vector<std::unique_ptr<bills::VQDestinationBill>> readRelations(const QString& blKindNo, const QString& blNo,
                                                                         const QString& linkedKindNo,
                                                                         const QString& linkedNo,
                                                                         const QString& registrations);
    void addTab(bills::VQDestinationBill& relation);
    void showFirstTab();

    TADOConnection& m_connection;
};

// The text "'a','b','c'" of a comma-separated list, every item quoted for SQL.
QString quotedSqlList(const QString& commaList);

} // namespace orvia
