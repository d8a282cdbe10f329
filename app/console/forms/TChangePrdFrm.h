#pragma once
// "产品选择": the products of the system database on pages by product class,
// one picture button each; a confirmed click chooses one, and ApplyProduct
// switches the target account sets to it through the service program (which
// runs the product's script, records it and resets the operators' systems in
// one transaction per set).

#include "app/console/forms/TConsoleRootExForm.h"
#include "app/console/ConsoleInterface.h"

#include <QList>

class QPushButton;
class QTabWidget;
class QTextEdit;

namespace orvia {

class TGrapicButton;

// "产品分类说明": one text in a read-only box.
class TDescrForm : public TConsoleRootExForm {
    Q_OBJECT
public:
    explicit TDescrForm(QWidget* parent = nullptr);
    QTextEdit* ExpRichEdit;
    void SetDescription(const QString& text);
};

class TChangePrdFrm : public TStandForm {
    Q_OBJECT
public:
    explicit TChangePrdFrm(QWidget* parent = nullptr);

    QTabWidget* TabControlReg;
    QPushButton* DiscBtn;
    QPushButton* SpeedButton2;
    QList<TGrapicButton*> Buttons;
    QString SelectedGroupingNo;
    QString SelectedProductName;
    // Answers the confirmation of a click (tests); the console box otherwise.
    bool Chosen = false;

    // The product classes and products of the system database.
    void OpenProducts();
    bool ProductsOpen() const { return m_open; }
    const ProductCatalogue& Products() const { return m_products; }
    int ShowProducts(const QString& groupingNo);
    void SetTargetSuites(const QString& databaseCommaText);
    bool ApplyProduct(const QString& groupingNo, const QString& productName);

    void BuildProductPages();
    void ProductButtonClick(TGrapicButton* button);
    void DiscBtnClick();
    // The hint and the confirmation text of a product.
    static QString HintOf(const ProductRow& p);
    static QString ConfirmationOf(const ProductRow& p);

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    void FillProductButtons(QWidget* panel, const QString& clsNo);

    ProductCatalogue m_products;
    QStringList m_targets;
    bool m_open = false;
    TDescrForm* m_descr = nullptr;
};

} // namespace orvia
