#pragma once
// "移库单": goods of one depot moved from one storage place to another. A
// product picked on a line leaves its current place in the depot (the place
// last set for it there, else the depot's first place that holds goods) and
// enters the place the lines before it entered; another depot starts every
// line's places again; "复制移入库位" gives every line the current line's
// move-in place. The list asks for the bill's parties, days, depot, product
// and places.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia {
class TDatasetX;
class TDBGrid;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA015Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA015Form(QWidget* parent = nullptr);
    ~TTBA015Form() override;
    static TBillFormDescriptor Describe();

    // The place the product now has in the company's depot: its own, else the depot's default (its in-use
    // storage place that holds goods with the smallest code, then the smallest number); empty without one.
    QString CurrentPlace(const QString& company, const QString& depot, const QString& product) const;
    // "复制移入库位": the current line's move-in place on every line.
    void CopyMoveInPlace();

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TSigleNaviTreeView* QueryDepartments() const { return m_qDepts; }
    TvqLookUpComboBox2* QueryKeeper() const { return m_qKeeper; }
    TvqLookUpComboBox2* QueryOperationType() const { return m_qType; }
    TvqLookUpComboBox2* QueryDepot() const { return m_qDepot; }
    TvqLookUpComboBox2* QueryMoveOut() const { return m_qOut; }
    TvqLookUpComboBox2* QueryMoveIn() const { return m_qIn; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    TvqLookUpComboBox2* QueryProduct() const { return m_qProduct; }
    const TDayPairChoice& QueryDays() const { return m_days; }
    // "审批状态:" 全部 / 已审 / 未审, offered where the kind has a check or an audit step.
    QComboBox* QueryApproval() const { return m_qApproval; }
    // "仓库存货查询": the stock of the bill's products, where a stock query is installed
    // (the routine "TStorageQueryForm" of the method registry, given the owner and the products).
    void ActStorageQueryExecute();
    QStringList BillProducts();
    // A typed number alone; else every filled condition.
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    bool FormEditBefore() override;
    // Enter in the product column goes down to the next line's product, a new line past the last.
    bool GridKeyDown(TDBGrid& grid, int key) override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA015'"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBA016"); }

private:
    bool entering() const;
    void productChanged(TField& product);
    void depotChanged();
    // The depot lookup offers the company's depots only.
    void offerCompanyDepots();

    QLineEdit *m_qBlNo = nullptr, *m_qMemo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qKeeper = nullptr, *m_qType = nullptr, *m_qDepot = nullptr, *m_qOut = nullptr,
                       *m_qIn = nullptr, *m_qMaker = nullptr, *m_qProduct = nullptr;
    TSigleNaviTreeView* m_qDepts = nullptr;
    QComboBox* m_qApproval = nullptr;
    QLabel* m_qApprovalLabel = nullptr;
    bool m_examined = false;
    TDayPairChoice m_days;
    QString m_lastMoveIn;
    bool m_resetting = false;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
};

} // namespace orvia::modules::purchasing
