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

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;

namespace orvia {
class TDBGrid;
class TDataSource;
class TADOConnection;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::sales {

class TProductFilterPanel;

// "选择商品": the candidates a kind may take on the left, its products on the right.
class TTBB029_Select_3From : public TSimpleRelatFrom {
    Q_OBJECT
public:
    // `otherIds`: price records of the kind the chooser leaves aside (neither list shows their products).
    TTBB029_Select_3From(QWidget* parent, const QString& kind, const QStringList& otherIds);
    // The class tree, brand, category, series, depot, model and make; "过滤:" below them.
    TProductFilterPanel* Filters = nullptr;
    QLineEdit* FilterText = nullptr;
    // The current candidate's stock per depot.
    TADODataSet dsDepotDataSet;
    TDBGrid* gridTBB029 = nullptr;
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

    void FormShow() override;

private:
    QString othersOut() const;
    void filtersChanged();
    void depotChanged();
    void followCandidate();
    QString m_kind;
    QStringList m_otherIds;
    // The depot whose stock limits the candidates while it is chosen ("-1" none).
    QString m_depot = QStringLiteral("-1");
    bool m_filled = false;
};

class TSetPrcProjKindForm;
class TTBB029_3_1Frm;

// "销售价格管理_设置价格窗": the price records of one kind, every item of
// the kind editable under "价格信息"; prices may be copied from the records of
// the same products in other kinds ("选择参考价目种类"). "确定" saves every
// item of the kind for every row in one call, all or nothing. Opened by its
// code alone it has no kind until one is chosen in "价目表种类:".
class TTBB029_3Form : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB029_3Form(QWidget* parent = nullptr);
    // The kind's records, or those of the IDs when given.
    void SetKind(TADOConnection& connection, const QString& kind, const std::optional<QStringList>& ids = std::nullopt);
    QString Kind() const { return m_kind; }
    QStringList Items() const { return m_items; }
    QComboBox* PriceType = nullptr;
    QPushButton* ActPrcProjKindNo = nullptr;
    TADODataSet dsTBB030;
    TDBGrid* gridTBB030 = nullptr;
    QPushButton* BitBtnOK = nullptr;
    // Saves; a refusal is shown and the window stays open. True when saved.
    bool Post();
    // "选择参考价目种类": the reference dialog for the rows' products (tests
    // answer it; empty: shown modally); its chosen records' prices are copied
    // into the rows, nothing stored until "确定".
    std::function<int(TSetPrcProjKindForm&)> RunReferenceDialog;
    void ChooseReference();
    void CopyReferencePrices(const QStringList& ids);
    QPushButton* BtnExport = nullptr;
    QPushButton* BtnImport = nullptr;
    // "导出": the rows as a workbook the import reads back ("商品名称" and the
    // items under their names); the save dialog when no file is given.
    virtual void ExportPrices(const QString& fileName = {});
    // "导入": the import window over a copy of the rows (tests answer it;
    // empty: shown modally); the rows are read again afterwards.
    std::function<int(TTBB029_3_1Frm&)> RunImportWindow;
    void ImportPrices();

protected:
    void FormShow() override;
    // The columns shown, after each open.
    virtual void ShowColumns();
    // The rows again, by the same command.
    void Reopen();
    void openWhere(const QString& where);
    QStringList productsOfRows();
    TADOConnection* m_connection = nullptr;
    QString m_kind;
    QStringList m_items;
    bool m_allReferencePrices = true;
    TDataSource* m_source = nullptr;

private:
    void fillKinds();
};

// "设置价格窗": the rows the management window chose, their lowest price only.
class TTBB029_3ExForm : public TTBB029_3Form {
    Q_OBJECT
public:
    TTBB029_3ExForm(TADOConnection& connection, const QString& kind, const QStringList& ids, QWidget* parent = nullptr);
    QPushButton* btnAddPrd = nullptr;
    // Hidden: which rows of the kind the window shows (the chosen ones and the products added here, as shipped).
    QCheckBox* NOSelectPrd = nullptr;
    QCheckBox* SelectPrd = nullptr;
    // "添加商品": the product chooser (tests answer it; empty: shown modally), then the rows again.
    std::function<int(TTBB029_Select_3From&)> RunProductChooser;
    void AddProducts();
    // The rows by the two boxes.
    void ActRefurbishTBB029Execute();
    const QStringList& OtherIds() const { return m_otherIds; }
    void ExportPrices(const QString& fileName = {}) override;

protected:
    void ShowColumns() override;

private:
    void collectOtherRowIds();
    QStringList m_chosenIds;
    QStringList m_otherIds;
};

// "选择参考价目种类": the records of the products in other kinds that hold a
// price; one record per product may be ticked.
class TSetPrcProjKindForm : public TvqDialog {
    Q_OBJECT
public:
    TSetPrcProjKindForm(TADOConnection& connection, const QString& kindLeftOut, const QStringList& products, bool allPrices,
                        QWidget* parent = nullptr);
    ~TSetPrcProjKindForm() override;
    TADODataSet ADOMasterDataSet;
    TDBGrid* gridPrcProj = nullptr;
    QPushButton* BitBtnOK = nullptr;
    TGridSelect* Marks() const { return m_marks.get(); }
    // The ticked records' IDs ("确定"); none: Cancel.
    QStringList Chosen;
    // "确定": false (Cancel) without a ticked row or when the question is answered No.
    bool Confirm();

private:
    std::unique_ptr<TGridSelect> m_marks;
    TDataSource* m_source = nullptr;
    bool m_keeping = false;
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
