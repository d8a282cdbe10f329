#pragma once
// "商品价目种类管理": the price-list kinds, one at a time, with their price
// items, lowest-price control item, linked depot and managers. A kind's
// items and managers are chosen in their choosers and shown by name; a
// kind's depot stays while it has products, its name is its own, and a
// deleted kind takes its price records with it in the same save.
//
// Opened by the sales price management window it runs one command: "Append"
// (a new kind of "Prc1"), a kind number (change it) or "Q" + a number (look at it).

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/forms/relation/TSimpleRelatFrom.h"

#include <functional>

class QLineEdit;
class QToolButton;

namespace orvia {
class TSigleNaviTreeView;
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

// "价目表价格项选择窗": the price items in use; the chosen ones, given by name, on the right.
class TTBB029_Select_1From : public TSimpleRelatFrom {
    Q_OBJECT
public:
    TTBB029_Select_1From(QWidget* parent, const QStringList& chosenNames);
    // The keys of the chosen list, in its order (set by "确定").
    QStringList Chosen;
    void ActOkExecute() override;
    void ActCancelExecute() override;

protected:
    QString GetSourceSQL() override { return QStringLiteral("SELECT PrcProjNo,PrcProjName FROM TBB028 "); }
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetOrderBy() override;
    QString GetVisibleFields() override { return QStringLiteral("PrcProjName"); }
    QString GetTranslationText() override { return QStringLiteral("VBB028"); }
    QString GetKeyFieldName() override { return QStringLiteral("PrcProjNo"); }
    uint8_t GetInitialMode() override { return 1; }
    virtual QString NameField() const { return QStringLiteral("PrcProjName"); }
    // The restriction of both lists beside the names.
    virtual QString Restriction() const;
    QString namesIn(bool in) const;
    QStringList m_names;
};

// "管理人序列选择窗": the employees in use but the super user's.
class TTBB029_Select_2From : public TTBB029_Select_1From {
    Q_OBJECT
public:
    TTBB029_Select_2From(QWidget* parent, const QStringList& chosenNames);

protected:
    QString GetSourceSQL() override;
    QString GetOrderBy() override { return QStringLiteral("EmpCode"); }
    QString GetVisibleFields() override { return QStringLiteral("DeptNm,GH,EmpCode,EmpNm"); }
    QString GetTranslationText() override { return QStringLiteral("VAF074"); }
    QString GetKeyFieldName() override { return QStringLiteral("EmpNo"); }
    QString NameField() const override { return QStringLiteral("EmpNm"); }
    QString Restriction() const override { return {}; }
    // The candidates of the department chosen in the tree ("全部部门": all)
    // whose name or code holds the text of "名称简称：".
    QString GetCandidateFilter() override;
    void InitRelation() override;

public:
    TSigleNaviTreeView* DeptTree = nullptr; // "部门导航数"
    QLineEdit* EditFilter = nullptr;
    void RefilterCandidates();
};

class TTBB029_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB029_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* wwDBEdit3 = nullptr; // the kind's item names
    QLineEdit* wwDBEdit4 = nullptr; // the kind's manager names
    QToolButton* btnPrcProjList = nullptr;
    QToolButton* btnManageManList = nullptr;
    TvqDBLookUpComboBox2* MinPrcProjBox = nullptr;
    // The query panel.
    QLineEdit *QPrcProjKindNo = nullptr, *QPrcProjKindName = nullptr, *QPrcKindExp = nullptr, *QPrcProjList = nullptr,
              *QManageManList = nullptr;
    // The kinds of the chosen control items and of the chosen linked depots.
    TvqLookUpComboBox2 *QMinPrcProj = nullptr, *QPrcdiffCondGroup = nullptr;
    TSqlCondition GetQueryCondition() const override;

    // "...": the choosers, run modally (tests answer them); OK puts their
    // choice into the record being edited.
    std::function<int(TTBB029_Select_1From&)> RunChooser;
    void ChoosePriceItems();
    void ChooseManagers();
    // Runs one command of the opener; false when it names no kind.
    bool RunCommand(const QString& command);
    // Off for an opener that asked already.
    bool AskBeforeDelete = true;
    QString GetDeleteConfirmText() const override { return AskBeforeDelete ? TvqBaseCustomizeTableForm::GetDeleteConfirmText() : QString(); }
    // The names of a comma list of TBB028 items or TAF074 employees, in the table's order.
    QString GetNameList(const QString& table, const QString& list) const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("PrcProjKindNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TBB029_1")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DoEdit() override;

private:
    void showNames();
    void limitControlItem(const QString& items);
};

} // namespace orvia::modules::sales
