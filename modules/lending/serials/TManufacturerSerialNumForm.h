#pragma once
// "商品序列号一览表": every registered serial number with its bill, product,
// depot and the manufacturer's data, queried by serial, bill and product.
// Nothing is typed here: "入库商品序列号导入" and "出库商品序列号导入" load
// the manufacturer's serial numbers of whole stock-in and stock-out bills
// from a workbook, which the server writes whole or refuses with every
// reason listed.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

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
    TSqlCondition GetQueryCondition() const override;

protected:
    void FormShow() override;

private:
    QLineEdit *m_qListNo = nullptr, *m_qBlNo = nullptr, *m_qFact = nullptr, *m_qContract = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDepot = nullptr, *m_qProduct = nullptr, *m_qKind = nullptr;
    QComboBox* m_qOutIn = nullptr;
};

} // namespace orvia::modules::lending
