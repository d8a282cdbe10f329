#pragma once
// "客户分类编码" and "供应商分类编码": the customer and supplier classes,
// each tree holding its dimensions (维度) as top rows with their classes
// below. Deleting a class takes its subtree and, after the operator agrees,
// the units' links to every class in it; declining keeps everything.

#include "modules/customers/common/TCustomerTreeForm.h"

class QComboBox;
class QFrame;
class QTreeWidgetItem;

namespace orvia::modules::customers {

// What the two class forms share: besides the menu's mode 0 the unit form
// opens them in mode 1, the classes of one dimension chosen on the bar
// "维度:", and in mode 2, the dimensions alone; `Saved` tells it whether to
// build its navigation again.
class TDimensionTreeForm : public TCustomerTreeForm {
    Q_OBJECT
public:
    TDimensionTreeForm(const TBillFormDescriptor& descriptor, QString viewName, std::vector<std::pair<const char*, const char*>> captions,
                       QWidget* parent);

    int ShowMode = 0;
    bool Saved = false;
    // Given by the unit form: the dimension to show (a class key of the navigation, or a dimension number).
    QString PresetClassKey, PresetDimensionNo;
    // The dimension bar and its choice (the dimensions by number).
    QFrame* PanelWD = nullptr;
    QComboBox* vqDBLookUpComboBox23 = nullptr;
    QString Dimension() const;
    void SetDimension(const QString& dimensionNo);

    // Whether the record in the input panel is a dimension (it has no parent).
    bool IsDimensionRecord() const;
    void SetFormState(uint8_t state) override;

    // A double click on a node: its row in the input dialog; a "全部" node (or the top) is refused by name.
    void BrowseNode(QTreeWidgetItem* node);

    // Arranges the form for the mode and shows it modally.
    void ShowWithMode(int mode);
    // The arrangement alone (the form shown by the caller).
    void ApplyMode(int mode);

protected:
    QString GetTreeSQL() const override;
    void ApplyResultFilter() override;
    void AfterBillSaved() override;
    void InitNewRecord() override;
    void BeforeShowInputDialog() override;
    // The table's rows as the tree reads them (before the dimension is applied).
    virtual QString BaseTreeSQL() const { return TCustomerTreeForm::GetTreeSQL(); }

private:
    void fillDimensions();
    void dimensionChosen();
};

class TTAD011Form : public TDimensionTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD011Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
};

class TTAF040Form : public TDimensionTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF040Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    // The supplier classes' use state is Start1State; the tree reads it under the common name too.
    QString BaseTreeSQL() const override { return QStringLiteral("SELECT TAF040.*, Start1State AS StopUseState FROM TAF040"); }
};

} // namespace orvia::modules::customers
