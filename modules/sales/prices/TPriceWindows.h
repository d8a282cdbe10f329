#pragma once
// The windows the sales price management window opens for one kind: the
// product chooser (products in, products out, one kind per product among the
// kinds of a depot and among the general kinds), the price window (the
// lowest price of the chosen rows), the price item names and the count of
// items in use. Products and prices are written by the data server's price
// procedures, whole or not at all.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/relation/TSimpleRelatFrom.h"

class QLineEdit;

namespace orvia {
class TDBGrid;
class TDataSource;
class TADOConnection;
} // namespace orvia

namespace orvia::modules::sales {

// "选择商品": the candidates a kind may take on the left, its products on the right.
class TTBB029_Select_3From : public TSimpleRelatFrom {
    Q_OBJECT
public:
    // `otherIds`: price records of the kind the chooser leaves aside (neither list shows their products).
    TTBB029_Select_3From(QWidget* parent, const QString& kind, const QStringList& otherIds);
    QLineEdit* FilterText = nullptr;
    void ActOkExecute() override;
    void ActCancelExecute() override;

protected:
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetCandidateFilter() override;
    QString GetOrderBy() override { return QStringLiteral("PrdCode"); }
    QString GetVisibleFields() override { return QStringLiteral("PrdWithinNo,PrdCode,PrdNm,PrdSpec,FactNo"); }
    QString GetTranslationText() override { return QStringLiteral("VAF068"); }
    QString GetKeyFieldName() override { return QStringLiteral("PrdWithinNo"); }
    uint8_t GetInitialMode() override { return 1; }
    bool SaveRelation() override;

private:
    QString othersOut() const;
    QString m_kind;
    QStringList m_otherIds;
};

// "设置商品价格": the chosen records of one kind, their lowest price edited
// ("最低价"); "确定" saves every item of the kind for every row in one call.
class TTBB029_3ExForm : public TvqDialog {
    Q_OBJECT
public:
    TTBB029_3ExForm(TADOConnection& connection, const QString& kind, const QStringList& ids, QWidget* parent = nullptr);
    TADODataSet dsTBB030;
    TDBGrid* gridTBB030 = nullptr;
    QPushButton* BitBtnOK = nullptr;
    // Saves; a refusal is shown and the window stays open. True when saved.
    bool Post();

private:
    TADOConnection& m_connection;
    QString m_kind;
    QStringList m_items;
    TDataSource* m_source = nullptr;
};

// The rows of a kind's prices as the price procedure takes them: one line per
// product, its number, then "item=value" per item, by tabs; an empty value is 0.
QString PriceRowsText(TDataSet& rows, const QStringList& items, const QString& productField = QStringLiteral("PrdWithinNo"));

// "价格项维护窗": the names of the ten price items, those above the count in use hidden.
class TTBB029_2Form : public TvqDialog {
    Q_OBJECT
public:
    TTBB029_2Form(TADOConnection& connection, QWidget* parent = nullptr);
    QLineEdit* Prc[10] = {};
    // One transaction; true when saved.
    bool Save();

private:
    TADOConnection& m_connection;
};

// "选择价格数量": the count of items in use.
class TPriceCountDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TPriceCountDialog(QWidget* parent = nullptr);
    QLineEdit* PriceNum = nullptr;
    // Saves a count of 1 to 10; anything else is refused with its message and the dialog stays. True when saved.
    bool Save();
};

} // namespace orvia::modules::sales
