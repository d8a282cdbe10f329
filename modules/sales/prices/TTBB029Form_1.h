#pragma once
// "销售价格管理": the price-list kinds on their page, and on the other the
// products of one kind with their lowest price ("最低价"), narrowed by class,
// brand, category, series, model (规格), stock and make. The kinds are
// entered in the kinds window (opened hidden, one command at a time); the
// products and prices of a kind are chosen and set only by its managers (and
// the super user), through the price procedures.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "modules/sales/prices/PriceItems.h"

#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace orvia {
class TGroupProcess;
class TvqLookUpComboBox2;
class TDBGrid;
class TDataSource;
class TGridSelect;
class TRadioGroup;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB029_1Form;
class TTBB029_3ExForm;
class TTBB029_Select_3From;

class TProductFilterPanel;

class TTBB029Form_1 : public TvqBaseInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB029Form_1(QWidget* parent = nullptr);
    ~TTBB029Form_1() override;
    static TBillFormDescriptor Describe();

    QTabWidget* PageControlMaster = nullptr;
    // The kinds page.
    TADODataSet ADODataSet1;
    TDBGrid* DBGridEh1 = nullptr;
    // The price records page.
    QComboBox* PriceType = nullptr; // the kind; item data its number
    QLabel* InfoLabel = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    // Hide and show the product filter panel on the left, one of them shown at a time.
    QToolButton *btnHideTreeView = nullptr, *btnShowTreeView = nullptr;
    QTreeWidget* TreeView = nullptr; // item data the class number, "-1" all, "-2" unclassified
    QComboBox *PPaiBox = nullptr, *PLeiBox = nullptr, *XLieBox = nullptr; // item data the number, "-1" all
    TRadioGroup* QHomemadeMark = nullptr;
    QCheckBox* DisplayAll = nullptr;
    QLineEdit* QPrdSpec = nullptr;
    QLabel* lblTBB030Count = nullptr;
    // The products chosen in the product lookup ("商品:" QPrd); none: every product of the kind.
    QStringList ChosenProducts;
    TvqLookUpComboBox2* QPrd = nullptr;
    // Over the grid's check column: every listed row ticked or none.
    QCheckBox* chkVQIfCheckAll_1 = nullptr;

    QString CurrentKind() const;
    // The kind's managers and items as stored.
    QStringList Managers() const { return m_managers; }
    QStringList KindItems() const { return m_kindItems; }
    TPriceFilter CurrentFilter() const;
    void SelectKind(const QString& kindNo);
    void RefreshPriceList();
    void RefreshKinds();
    // The ticked rows' IDs, or the current row's when none is ticked.
    QStringList ChosenRowIds() const;
    void SetRowMarked(int id, bool marked);

    // The kinds window for a command ("Append", a number, "Q" + a number):
    // run by tests when set, else modally.
    std::function<void(TTBB029_1Form&)> RunKindsWindow;
    // The product chooser and the price window (tests answer them); empty: shown modally.
    std::function<int(TTBB029_Select_3From&)> RunProductChooser;
    std::function<int(TTBB029_3ExForm&)> RunPriceWindow;
    // The manager list dialog ("..."), its text; tests read it.
    std::function<void(const QString&)> ShowManagerList;
    QString ManagerNamesText() const { return m_managerNames.join(u','); }

    void NewKind();
    void EditKind();
    void ViewKind();
    void DeleteKind();
    void SetProducts();
    void SetPrices();
    void SetPriceCount();
    void SetPriceNames();
    void ExportPrices(const QString& fileName = {});
    void ImportPrices(const QString& fileName = {});
    // The same with the file chosen in the dialog.
    void ExportPricesAsked();
    void ImportPricesAsked();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    void SetPope() override;
    void FormShow() override;
    // The price actions for the kind's managers and the super user only.
    void UpdatePriceActionRights();

private:
    void makeKindsPage();
    void makePricesPage();
    void fillKindCombo();
    void buildClassTree();
    void kindChanged();
    void showKindInfo();
    void priceListOpened();
    void arrangePriceColumns();
    void loadPlanPrices();
    void runKindsWindow(const QString& command);
    bool m_notShown = true;
    bool m_filling = false;
    TProductFilterPanel* m_filters = nullptr;
    QStringList m_managers, m_managerNames, m_kindItems;
    QHash<QString, double> m_planPrices;
    TDataSource* m_kindsSource = nullptr;
    TDBGrid* m_priceGrid = nullptr;
    // Gone before the form's datasets it reads.
    std::unique_ptr<TGridSelect> m_select;
    // The price grid's column groups, registered under the window's class name.
    std::unique_ptr<TGroupProcess> m_columnGroups;
};

} // namespace orvia::modules::sales
