#pragma once
// "商品类别设置": the whole product-class table as one tree in which every
// class without children is a last-level class. A class is added under the
// selected node, edited in the record dialog and moved by drag and drop; the
// last-level marks follow by themselves. Names and codes are used once. Its
// entries are on the "设置" button's hover menu, the tool bar hidden. Opened
// by another module with a class, it shows only the input of a new class
// under that class.

#include "modules/products/common/TGoodsTreeForm.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::products {

class TSetHoverButton;
class TTAF067_2Rule;
class TTAF068RelaQueryFrm;

class TTAF067_2Form : public TGoodsTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF067_2Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // How the relation window before a delete is run (tests answer it); empty: modally. Its modal result.
    std::function<int(TTAF068RelaQueryFrm&)> RunRelations;

    TSetHoverButton* SetBtn = nullptr;
    // The parent handed by the opener: new classes go under it.
    QString PresetParent;
    // Off screen, the input of a new class under the handed class, modally.
    void ShowObject(const QString& name, const Variant& key, const QString& text) override;

    // "包含品牌": the brands linked to a class of the selected subtree, each
    // with its number of products; shown while categories are in use
    // (function 50) and any brand is linked.
    TADODataSet BrdDataset;
    TDBGrid* BrdGrid = nullptr;
    QFrame* panMain = nullptr;
    QLabel* BrdFooter = nullptr; // " 合计:" and the products' sum
    QLineEdit* wwDBEdit6 = nullptr; // "当前商品类别:", the selected node
    void LoadBrands();
    void ArrangePanels();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void BeforePost() override;
    void FormShow() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    TTAF067_2Rule* rule() const;
    TDataSource m_brandSource;
    bool m_shown = false;
};

} // namespace orvia::modules::products
