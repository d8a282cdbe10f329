#pragma once
// "商品品牌编码": the product brands, and beside the list the last-level
// classes in which the current brand has categories ("包含类别"); while no
// category exists that panel is hidden. Opened on an empty table the form
// starts the input of the first brand. Brands are added, changed and deleted
// through the "设置" menu; the tool bar is hidden. Opened by a lookup's
// maintain button the user sees only the input dialog of a new brand.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/ui/DataSource.h"

#include <QImage>

#include <functional>

class QFrame;
class QLabel;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::products {

class TSetHoverButton;

class TTAF064Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF064Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TADODataSet ClsDataSet; // the classes of the current brand's categories
    TDBGrid* DBGridEh1 = nullptr;
    QLabel* Label11 = nullptr;
    QFrame* PanelCls = nullptr;
    // The class panel shown while any category exists.
    void ArrangePanels();
    // The class list read again for the current brand.
    void LoadBrandClasses();

    void SetFormState(uint8_t state) override;
    // Moved off screen, the input of a new brand shown modally.
    void ShowObject(const QString& name, const Variant& key, const QString& text) override;

    TSetHoverButton* SetBtn = nullptr;
    // The picture control (hidden, as are its label and "..." button): the
    // picture saved with the brand while it holds one.
    QLabel* PrdBrdImage = nullptr;
    QImage Picture;
    // "选择图片": the file the picture is read from (tests answer it); empty: the open-picture dialog.
    std::function<QString()> ChoosePictureFile;
    void ActSelPicExecute();

protected:
    void AfterApplyRights() override;
    std::unique_ptr<TRule> CreateRule() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    TDataSource m_classSource;
    bool m_shown = false;
};

} // namespace orvia::modules::products
