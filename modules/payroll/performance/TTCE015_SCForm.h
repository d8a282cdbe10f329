#pragma once
// "绩效考核类型设置": the tree of assessment types, each with its weight in
// its parent, its measure unit, income kind and direction and where its pay
// formula lives. A type is added under the selected node and moved with its
// subtree by drag and drop, every path rewritten in one transaction.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"
#include "platform/db/DataSet.h"

class QLineEdit;

namespace orvia {
class TTreeChartGrid;
}

namespace orvia::modules::payroll {

class TTCE015Rule;

class TTCE015_SCForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE015_SCForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit *QTypeName = nullptr;
    // A type's price type and formula kind are chosen when it is made; later they change in the
    // standards window, which says first what the change deletes.
    QWidget *PriceTypeNo = nullptr, *ExpressionsNo = nullptr;
    void SetFormState(uint8_t state) override;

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

private:
    TTCE015Rule* rule() const;
};

} // namespace orvia::modules::payroll
