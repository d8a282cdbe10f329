#pragma once
// "商品类别": the class groups as a tree on the left, the last-level classes
// under the chosen group in the middle ("<全部>" first, standing for all of
// them), and on the right the brands linked to the chosen class with its
// categories. Groups are added, edited, deleted and moved in the tree; the
// last-level classes are put into the chosen group or taken out of it
// (类别分类 / 取消类别分类); brands are linked to a class, which makes its
// categories, or unlinked, which deletes them (设置关联 / 取消关联); the
// categories get their planned mark (计划性设置). At most one of these edits
// is open at a time, and while it is the tree and the other panels are
// locked, so the class and group it works on cannot change underneath it.

#include "modules/products/common/TGoodsTreeForm.h"
#include "framework/data/bills/BillSql.h"
#include "platform/ui/DataSource.h"

#include <QHash>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace orvia {
class TDBComboBox;
class TDBGrid;
class TPopupCombo;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::products {

class TTAF067Rule;

class TTAF067Form : public TGoodsTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF067Form(QWidget* parent = nullptr);
    ~TTAF067Form() override;
    static TBillFormDescriptor Describe();

    // The key of the "<全部>" rows of the class and brand lists (never stored).
    static inline const QString AllKey = QStringLiteral("-1");

    TADODataSet DataSetResultShow; // the last-level classes of the chosen group
    TADODataSet ADODataSetPrd;     // brands
    TADODataSet ADODataSetSort;    // categories
    TDBGrid* GridResultShow = nullptr;
    TDBGrid* gridPinpai = nullptr;
    TDBGrid* gridSort = nullptr;
    QLabel* LabCount = nullptr;
    QWidget* Panel1 = nullptr; // brands
    QWidget* Panel3 = nullptr; // categories
    QPushButton *BTSettingRelation = nullptr, *BTSureRelation = nullptr, *BTCancelRelation = nullptr, *BTCancelSetting = nullptr;
    QPushButton *BTPlanSetting = nullptr, *BTSurePlan = nullptr, *BTCancelPlan = nullptr;
    TGridSelect* ClassChoice() const { return m_classChoice.get(); }
    TGridSelect* BrandChoice() const { return m_brandChoice.get(); }

    enum class Relation { None, Adding, Removing };
    enum class Grouping { Off, PutIn, TakeOut };
    Relation RelationMode() const { return m_relation; }
    Grouping GroupingMode() const { return m_grouping; }
    bool Busy() const { return m_relation != Relation::None || m_planning || m_grouping != Grouping::Off; }

    // The parent shown on the input panel (disabled) and the hidden query
    // combo, both with an item "code name<TAB>number" for every class.
    TDBComboBox* wwDBComboBox1 = nullptr;
    TPopupCombo* QueryParentCombo = nullptr; // "QComboBox"
    void FillParentItems();

    // The class of the middle list's current row; AllKey for "<全部>".
    QString CurrentClass();
    // The middle list for the chosen group (or, while grouping, the classes to choose from), then brands and categories.
    void LoadLastClasses();
    void LoadBrands();
    void LoadCategories();
    void UpdateButtons();

    // 类别分类 / 取消类别分类, their 确定 and 取消.
    void StartGrouping(bool putIn);
    void ConfirmGrouping();
    void EndGrouping();
    // 设置关联 / 取消关联, their 确定 and 取消.
    void StartRelation(bool adding);
    void ConfirmRelation();
    void EndRelation();
    // 计划性设置, its 确定 and 取消.
    void StartPlan();
    void ConfirmPlan();
    void EndPlan();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetTreeSQL() const override;
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    void InitNewRecord() override;
    void FormShow() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
    // Entering a list shows its count.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTAF067Rule* rule() const;
    // The chosen group's path as a LIKE prefix ("/" for the top of the tree).
    QString groupPattern() const;
    // The condition and arguments of the last-level classes under the chosen group.
    QString groupedClasses(bills::SqlArgs& args) const;
    void lock(bool locked);
    void showCount(TDataSet& rows, const char* what);
    void followCategory();
    void followBrand();
    bool saveAddedBrands(const QString& cls);
    bool saveRemovedBrands(const QString& cls);
    TDataSource m_classSource, m_brandSource, m_categorySource;
    std::unique_ptr<TGridSelect> m_classChoice, m_brandChoice;
    Relation m_relation = Relation::None;
    Grouping m_grouping = Grouping::Off;
    bool m_planning = false;
    bool m_showLinked = true;
    bool m_loading = false;
    QHash<QString, bool> m_plannedBefore;
};

} // namespace orvia::modules::products
