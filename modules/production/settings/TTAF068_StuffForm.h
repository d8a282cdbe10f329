#pragma once
// "材料清单": the whole structure of one finished product as a tree (the
// product, the components of its bill of materials, theirs, and so on, by
// the layers stored), and for the product chosen in the tree its production
// flags, its bill-of-materials lines (narrowed by name and by home-made or
// bought) and its routing steps. From here the chosen product's flags, bill
// of materials and routing are changed. A structure that names a product
// inside itself is shown once round, never without end.

#include "framework/forms/TvqStandardForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace orvia {
class TADODataSet;
class TDataSource;
class TDBGrid;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::production {

class TTAF068_EditDialog;

class TTAF068_StuffForm : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TTAF068_StuffForm(QWidget* parent = nullptr);
    ~TTAF068_StuffForm() override;

    // The product the viewer was opened for: the root of the tree.
    QString CurrentPrdNo;
    // The product whose details are shown (empty when it is no finished product).
    const QString& ShownPrdNo() const { return m_shown; }

    QTreeWidget* TreeList = nullptr;
    QLineEdit* PrdNm = nullptr;
    QCheckBox *chkParts = nullptr, *chkMatr = nullptr;
    QLabel* ProductPanel = nullptr;
    TDBGrid *GridPrd = nullptr, *GridTechnics = nullptr;
    QWidget *StuffPanel = nullptr, *WorkPanel = nullptr, *TreePanel = nullptr;
    QPushButton *BtnHideTree = nullptr, *BtnHideWork = nullptr, *BtnHideStuff = nullptr;
    TADODataSet* StuffLines() const { return m_stuff.get(); }
    TADODataSet* TechnicsSteps() const { return m_steps.get(); }

    // Builds the tree again and shows its first node (the product itself without a bill of materials).
    void DoShow();
    // The details of a product: panel, lines (filters cleared) and steps.
    void ShowProductDetails(const QString& product);
    // The product of the first node of that product; false when it has none.
    bool SelectProduct(const QString& product);
    // The lines narrowed by the name typed and the kinds checked; the last kind unchecked checks the other.
    void FilterStuffLines(QCheckBox* changed = nullptr);
    // A double click on a line: its component's first node.
    void GridPrdDblClick();
    // "修改": the flags of the shown product.
    void actEditExecute();
    // "设置": the bill of materials (true) or the routing (false) of the shown product, in its editor.
    void OpenEditor(bool billOfMaterials);
    void ActHideWorkExecute();
    void ActHideStuffExecute();
    void ActHideTreeExecute();

    // How an editor or the flags dialog is run; modal by default (tests answer in their place).
    std::function<void(TvqBaseInputForm&)> runEditor;
    std::function<int(TTAF068_EditDialog&)> runEditDialog;

protected:
    void FormShow() override;

private:
    void addBomNodes(QTreeWidgetItem* parent, const QString& product, QStringList& path);
    QTreeWidgetItem* firstNodeOf(const QString& product) const;
    void readLines();

    QString m_shown, m_stuffProduct;
    std::unique_ptr<TADODataSet> m_product, m_stuff, m_steps;
    TDataSource *m_stuffSource = nullptr, *m_stepsSource = nullptr;
    TTAF068_EditDialog* m_dialog = nullptr;
    bool m_filtering = false;
};

} // namespace orvia::modules::production
