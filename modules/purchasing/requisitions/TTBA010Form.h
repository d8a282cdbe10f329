#pragma once
// "商品请购单": the goods requisitions of a month in a list with their lines
// below; a requisition is entered in the pop-up dialog, each line naming a
// product or a temporary name, a quantity and the day it is wanted. A
// requisition that went into a plan or an order is neither changed nor
// deleted.

#include "modules/purchasing/requisitions/TRequisitionBillForm.h"
#include "platform/db/Event.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TDatasetX;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA010_KForm;

class TTBA010Form : public TRequisitionBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA010Form(QWidget* parent = nullptr);
    ~TTBA010Form() override;
    static TBillFormDescriptor Describe();

    // "期望到货日期:" of the requisition being entered: the day new lines are wanted;
    // left with another day, it may become every line's.
    TDateEdit* ExpectedDateBox() const { return m_expected; }
    void ExpectedDateLeft();
    // "确定商品名称": formal products for the temporary names, then the list
    // read again; the dialog runs through the seam when set.
    void SetFormalNames();
    std::function<int(TTBA010_KForm&)> runNameDialog;
    // The current line's temporary name is typed, and its unit chosen, only while it names no product.
    void LockTemporaryName();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks;
    Event<TDataSet&>::Connection m_lineNew, m_lineScroll;
    TDateEdit* m_expected = nullptr;
    QDate m_expectedShown;
    TTBA010_KForm* m_nameDialog = nullptr;
};

} // namespace orvia::modules::purchasing
