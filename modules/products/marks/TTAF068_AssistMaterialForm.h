#pragma once
// "辅助材料盘存设置": which auxiliary materials in use take part in stock
// counting. "更改" offers the materials not counted (those with stock in the
// chosen depot, when one is chosen) and counts every row of the right list;
// "取消更改" offers the counted ones and stops counting the chosen. The class
// tree, brand, category, series, homemade choice and the name and code edits
// narrow the offered rows on the client.

#include "framework/forms/relation/TStandRelatFrom.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace orvia::modules::products {

class TTAF068_AssistMaterialForm : public TStandRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068_AssistMaterialForm(QWidget* parent = nullptr);

    QTreeWidget* TreeView = nullptr;
    QComboBox* PPaiBox = nullptr; // brand
    QComboBox* PLeiBox = nullptr; // category
    QComboBox* XLieBox = nullptr; // series
    QComboBox* DepotBox = nullptr;
    QLineEdit* FQNm = nullptr;
    QLineEdit* FQCode = nullptr;
    QButtonGroup* QHomemadeMark = nullptr; // 0 全部, 1 自制, 2 非自制

    // Makes the combo's item with the key current (false when none has it).
    static bool Choose(QComboBox* box, const QString& key);
    bool SelectClass(const QString& clsNo);
    void ShowRecordCount(TDataSet& dataSet) override;
    void ActEditExecute() override;
    void ActOkExecute() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override { return QStringLiteral("AssistMaterialCheckMark=1"); }
    QString GetCandidateWhere() override;
    QString GetRelationWhere() override;
    QString GetVisibleFields() override { return QStringLiteral("PrdNm,PrdCode"); }
    QString GetTranslationText() override { return QStringLiteral("TAF068"); }
    QString GetKeyFieldName() override { return QStringLiteral("PrdWithinNo"); }
    bool LoadSelectedOnOpen() override { return true; }
    bool SaveRelation() override;

private:
    void fillChoices();
    bool passes(TDataSet& row);
    void refilter();
};

} // namespace orvia::modules::products
