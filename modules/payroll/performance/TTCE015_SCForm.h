#pragma once
// "绩效考核类型设置": the tree of assessment types, each with its weight in
// its parent, its measure unit, income kind and direction and where its pay
// formula lives. A type is added under the selected node and moved with its
// subtree by drag and drop, every path rewritten in one transaction.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Event.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace orvia {
class TTreeChartGrid;
class TvqLookUpComboBox2;
}

namespace orvia::modules::payroll {

class TTCE015Rule;

class TTCE015_SCForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE015_SCForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query's terms: a part of the name; one or several measure units.
    QLineEdit *QTypeName = nullptr;
    TvqLookUpComboBox2* QMeasUnitNo = nullptr;
    // A type's price type and formula kind are chosen when it is made; later they change in the
    // standards window, which says first what the change deletes.
    QWidget *PriceTypeNo = nullptr, *ExpressionsNo = nullptr;
    void SetFormState(uint8_t state) override;

    // "下级类型": the sub-types of the type shown, each with its weight in it ("60%"). While the type
    // is entered they are chosen several at a time and weighed; its save sets them all, those left
    // out going to the top with their weights.
    QTableWidget* ChildTypes = nullptr; // 下级类型, 权重 (the type's number in the first cell's data)
    QLabel* ChildWeightSum = nullptr;   // "合计：100%"
    TAction *actChildTypes = nullptr, *actDeleteChild = nullptr; // "选择下级类型", "删除下级类型"
    // The user's choice among the types that may come under the type (not itself nor one above it),
    // those held ticked; nothing when cancelled.
    std::function<std::optional<QStringList>(const QStringList& held)> ChooseChildTypes;
    // Chosen types not held get a row of weight 0; held ones not chosen lose theirs.
    void PickChildTypes();
    // The rows the type picker offers (ID, Code, Name) for the type entered.
    QString ChildTypeChoices() const;
    void DeleteChildType();

    // The listed types as a chart: each type, the box of its weight in its parent between them, and
    // under every leaf its state; above the levels their titles.
    TTreeChartGrid* Chart = nullptr;
    TDataSet ChartRows;   // AssessTypeNo (node), AssessTypeName (text), ParentNo (parent node)
    TDataSet ChartTitles; // LayNo, Title
    void RebuildChart();
    // The titles of a chart of types `depth` levels deep: 考核参数 and 权重 by turns, 启用状态 last.
    static void FillLevelTitles(TDataSet& titles, int depth);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetParentFieldName() const override { return QStringLiteral("ParentNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("AssessTypeName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QString GetListSnFieldName() const override { return QStringLiteral("ListSn"); }
    QStringList GetRefreshCodes() const override
    {
        return {QStringLiteral("TCE015"), QStringLiteral("TCE015_1"), QStringLiteral("TCE015_E")};
    }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    QString GetDeleteConfirmText() const override;
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
    void LoadCurrentBill() override;
    void SaveCurrentBill() override;
    // A save may have moved other types under or away from the one saved: the list is read again.
    void DoPost() override;

private:
    TTCE015Rule* rule() const;
    bool entering() const;
    void priceTypeChosen();
    Event<TField&>::Connection m_priceTypeLink;
    QStringList heldChildTypes() const;
    void addChildRow(const QString& typeNo, const QString& name, double weight);
    void showWeightSum();
};

} // namespace orvia::modules::payroll
