#pragma once
// "设置供应商商品关联": which supplier supplies which product, at which price
// and in which economic batch. Browsing, the left list holds the linked
// products (or one source supplier's) and the right list the suppliers of the
// current product; setting, the right list is the whole product list of one
// target supplier, filled from the left list (every product in use, or a
// source supplier's), priced and written back in one transaction.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"
#include "platform/ui/DataSource.h"

#include <QSet>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::products {

class TTAF090Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF090Form(QWidget* parent = nullptr);

    // The left navigation: the class tree ("-1" all, "-2" unclassified), the
    // brand, category, series and purchase-class filters ("-1" all) and the
    // name and code filters.
    QTreeWidget* TreeView = nullptr;
    QComboBox* PPaiBox = nullptr;
    QComboBox* PLeiBox = nullptr;
    QComboBox* XLieBox = nullptr;
    QComboBox* StockClsBox = nullptr;
    QLineEdit* wwDBEdit1 = nullptr; // 商品名称
    QLineEdit* wwDBEdit2 = nullptr; // 商品简称
    TvqLookUpComboBox2* vqDBLookUpComboBox21 = nullptr; // source supplier
    TvqLookUpComboBox2* SquareMan = nullptr;            // target supplier
    QLineEdit* wwDBEdit3 = nullptr;                     // the right list's name filter
    QWidget* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    TDBGrid* gridSP = nullptr;
    TDBGrid* SelGrid = nullptr;

    TADODataSet DataSetPrd;  // the left list
    TClientDataSet SelDataSet; // the right list

    TAction* ActSet = nullptr;
    TAction* ActPost = nullptr;
    TAction* ActCancel = nullptr;
    TAction* actAdd = nullptr;
    TAction* actDel = nullptr;
    TAction* ActAddAll = nullptr;
    TAction* ActDelAll = nullptr;

    bool SettingMode() const { return m_setting; }
    // Chooses the tree node of the key (false when the tree has none).
    bool SelectTreeNode(const QString& key);
    // The left list filtered again by the navigation.
    void ApplyFilter();
    // The current left row added to the right list (true when added), and
    // every row of the filtered left list.
    bool AddCurrent();
    void AddAll();
    // The current right row taken out, and every one.
    void RemoveCurrent();
    void RemoveAll();
    // 确定: the target supplier's links written as the right list holds
    // them; true when saved.
    bool Post();
    // 取消, once confirmed.
    void CancelSetting();

protected:
    void FormShow() override;

private:
    void buildLeft(QWidget* parent);
    void buildMiddle(QWidget* parent);
    void buildRight(QWidget* parent);
    void fillFilters();
    void fillTree();
    void enterBrowse();
    void enterSetting();
    void reloadLeft();
    void reloadBrowseLinks();
    void sourceChanged();
    void targetChanged();
    void showCurrentLinks();
    void showCount();
    void updatePost();
    void clearSetting();
    void appendChosen(const QString& product, const QString& name, const Variant& price, const Variant& batch,
                      const QString& supplier, const QString& supplierName, const QString& mark);
    bool acceptProduct(TDataSet& row) const;
    QString node() const;
    QString target() const;
    QString source() const;

    TActionList* m_actions = nullptr;
    TDataSource m_prdSource, m_selSource;
    bool m_setting = false;
    bool m_filled = false;
    QStringList m_added;        // the products added in this setting
    QSet<QString> m_chosen;     // the products of the right list while setting
    Event<TDataSet&, bool&>::Connection m_filter;
    Event<TDataSet&>::Connection m_prdScroll, m_selScroll;
};

} // namespace orvia::modules::products
