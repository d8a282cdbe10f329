#pragma once
// "商品序列号一览表": every registered serial number with its bill, product,
// depot and the manufacturer's data, queried by serial, bill, product, the
// bill's day, department, salesman, project and source kind.
// Nothing is typed here: "入库商品序列号导入" and "出库商品序列号导入" load
// the manufacturer's serial numbers of whole stock-in and stock-out bills
// from a workbook, which the server writes whole or refuses with every
// reason listed.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::lending {

class TManufacturerSerialNumForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TManufacturerSerialNumForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // Loads the workbook's serial numbers of stock-ins (or stock-outs); false when refused (the reasons shown).
    bool ImportWorkbook(const QString& fileName, bool stockIn);
    // Asks for the workbook (tests answer it); none: the file dialog.
    std::function<QString()> chooseWorkbook;
    QLineEdit* QueryListNo() const { return m_qListNo; }
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QueryDepot() const { return m_qDepot; }
    TvqLookUpComboBox2* QueryProduct() const { return m_qProduct; }
    QComboBox* QueryOutIn() const { return m_qOutIn; }
    TDateEdit* QueryDayFrom() const { return m_qFrom; }
    TDateEdit* QueryDayTo() const { return m_qTo; }
    TSigleNaviTreeView* QueryDepartments() const { return m_qDept; }
    TvqLookUpComboBox2* QuerySalesman() const { return m_qEmp; }
    TvqLookUpComboBox2* QuerySourceKind() const { return m_qShiftKind; }
    QLineEdit* QueryProject() const { return m_qBatch; }
    TSqlCondition GetQueryCondition() const override;

protected:
    void FormShow() override;

private:
    // Stock-in and stock-out rows of the list in their own colours, with a legend below it.
    void showBillKindColours();
    QLineEdit *m_qListNo = nullptr, *m_qBlNo = nullptr, *m_qFact = nullptr, *m_qContract = nullptr, *m_qBatch = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDepot = nullptr, *m_qProduct = nullptr, *m_qKind = nullptr, *m_qShiftKind = nullptr,
                       *m_qEmp = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
    TSigleNaviTreeView* m_qDept = nullptr;
    bool m_deptFilled = false;
    QComboBox* m_qOutIn = nullptr;
};

} // namespace orvia::modules::lending
