#pragma once
// "成品入库单与产品序列号的关联": the serial numbers scheduling made (TEB010)
// linked to a saved receipt line by line, up to each line's qualified
// quantity. The left list holds the free serial numbers of the current line's
// scheduling bill, the right one those linked to this receipt; nothing is
// written until "确定", and only when every line has none or exactly its
// qualified quantity linked.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "platform/db/Event.h"
#include "platform/ui/DataSource.h"

class QLineEdit;
class QPushButton;

namespace orvia {
class TADOConnection;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::production {

class TTEC005SelectDialog : public TvqBaseCustDialog {
    Q_OBJECT
public:
    explicit TTEC005SelectDialog(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTEC005SelectDialog() override;

    // The receipt's lines of serial-managed products that came from a scheduling bill, and their serial numbers.
    void LoadReceipt(const QString& receiptBlNo);
    bool HasLines() const { return DataSetTEC005.Active() && !DataSetTEC005.IsEmpty(); }

    // ">": the current free serial number; ">>": the line's free ones in order, each while the line has room.
    void ActRigthExecute();
    void ActAllRigthExecute();
    // "<": the current linked serial number freed; "<<": all of the line's.
    void ActLeftExecute();
    void ActAllLeftExecute();
    // "按顺序分配序列号": ">>" for every line, without messages.
    void ActDispListNoExecute();
    // "确定": checks every line and writes the links; false, with the lines named, when some line is neither
    // empty nor complete.
    bool ConfirmLinks();

    TADODataSet DataSetTEC005;
    TADODataSet DataSetTEB010;
    // The same rows as DataSetTEB010, filtered to what this receipt's current line holds.
    TADODataSet CloneDataSetTEB010;
    TDBGrid *GridTEB004 = nullptr, *GridTEB010NULL = nullptr, *GridTEB010Vaule = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *BitBtn2 = nullptr;
    // "已选数量:"
    QLineEdit* EditNum = nullptr;
    QString ReceiptBlNo;
    bool LimitMessages = true;

private:
    void applyLineFilters();
    void RefreshLists();
    int allowance() const;
    int qualifiedOfLine() const;
    void setReceipt(TDataSet& rows, const Variant& receipt);
    TADOConnection& m_connection;
    TDataSource m_linesSource, m_freeSource, m_linkedSource;
    Event<TDataSet&>::Connection m_lineScroll;
};

} // namespace orvia::modules::production
