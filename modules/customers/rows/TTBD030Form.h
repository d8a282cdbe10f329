#pragma once
// "外部单位地址设置" over the addresses of every unit. Left of the list a
// navigator picks the unit: a tab for suppliers and one for customers, that
// kind's class tree (each class with sub-classes ends in a "未分类" node)
// and the units under the chosen node; the list then shows the addresses of
// the unit current in the unit list. A row saved here stays in sight even
// when it belongs to another unit. Opened from a lookup for one unit
// (TVQMDBLUToNewForm) the form holds that unit's addresses alone.

#include "modules/customers/rows/TUnitRowsForm.h"

#include <QTimer>

#include <memory>

class QLineEdit;
class QTabBar;

namespace orvia {
class TDBCheckBox;
class TDBGrid;
class TDBTreeMoreFill;
class TDBTreeView;
class TDataSource;
class TvqDBLookUpComboBox2;
class TvqFoldingPanel;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::customers {

class TTBD030Form : public TUnitRowsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBD030Form(QWidget* parent = nullptr);
    ~TTBD030Form() override;
    static TBillFormDescriptor Describe();

    // The key of the "未分类" node under every class that has sub-classes.
    static inline const QString UnclassedKey = QStringLiteral("-3");

    // The navigator.
    QTabBar* TabControl = nullptr; // "供应商" (kind 1), "客户" (kind 2)
    TvqFoldingPanel* TreeViewPanel = nullptr;
    TDBTreeView* TreeView = nullptr;
    TDBGrid* DBGridEh1 = nullptr;
    TvqLookUpComboBox2* CAUnit = nullptr;
    // The units under the chosen node: CAUnitNo, CAUnitNm ("结算人").
    TADODataSet DataSetCust;
    // The input panel's unit and marks.
    TvqDBLookUpComboBox2* CustNo = nullptr;
    TDBCheckBox* SPDZ = nullptr; // 收票
    TDBCheckBox* SHDZ = nullptr; // 收货
    // The condition panel.
    TvqLookUpComboBox2* QExteriorUnitNo = nullptr;
    QLineEdit* QMailNo = nullptr;
    QLineEdit* QExteriorUnitAddress = nullptr;
    // Narrows the address list to the unit list's row a moment after it moved.
    QTimer TimerFilter;

    // The class tree of suppliers (1) or customers (2); its first node chosen.
    void LoadClassTree(int kind);
    // The units under the chosen node (and the unit chosen below the list).
    void LoadUnitList();
    // The condition on TAF071 of the navigator's choice.
    QString UnitListCondition() const;
    void TimerFilterTimer();
    // "记录数：" and the rows the list shows.
    void ShowRecordCount() override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void DoFormCreate() override;
    void InitNewRecord() override;
    void AfterBillSaved() override;
    void RefreshResultRow(int mode, const QString& keyField) override;
    void ApplyResultFilter() override;

private:
    void makeNavigator();
    void makeEditPanel();
    void makeConditionPanel();
    int kind() const;

    std::unique_ptr<TDataSource> m_custSource;
    std::unique_ptr<TDBTreeMoreFill> m_fill;
    QMetaObject::Connection m_nodeChanged;
    // The list's narrowing: the unit list's unit, widened by the rows this form saved since.
    QString m_unitFilter;
    QStringList m_savedNumbers;
    // The unit of the address saved last here: continued input stays with it.
    QString m_lastSavedUnit;
};

} // namespace orvia::modules::customers
