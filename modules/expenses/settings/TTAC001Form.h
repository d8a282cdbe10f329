#pragma once
// "支出科目设置": the tree of expense subjects that claims, applications,
// accruals, budgets and quotas are entered against. With asset or accrual
// payouts in use (functions 61 and 123) the tree has one root per payout kind
// in use and every top subject hangs under its kind's root; without them only
// the current-expense subjects show, their top subjects as roots. A saved
// subject gives its payout kind to its whole subtree, a new one is linked to
// the default bill type, a subject that claims use gets no child, a used
// subject is not deleted (the message names the uses), and one subject at
// most is the travel subject ("（差旅）" behind its name).

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace orvia {
class TDBComboBox;
class TDBCheckBox;
class TAction;
class TvqBaseCustDialog;
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::expenses::settings {

class TTAC001ChargeClsNoRelevancyForm;
class TVQReleBillMutiSelFrom;

class TTAC001Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ChargeSubjectNo"); }

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    // Paths of the subject and its subtree, which take its payout kind.
    void rewriteSubtree();
};

class TTAC001Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The payout kinds offered ("FYZC" always, "JTZC" with function 123, "ZCZC" with function 61).
    QStringList PayoutKinds() const { return m_kinds; }
    // Whether the tree shows one root per payout kind.
    bool KindRoots() const { return m_kinds.size() > 1; }
    TDBComboBox* PayoutTypeBox() const { return m_payoutType; }
    // New subjects take this payout kind and the kind box is closed (other windows open the form so).
    void PresetPayoutType(const QString& kind);

    // "设置报销票据" (actrelevancy): the bill types of the current leaf subject, written on the dialog's "确定".
    void ShowBillTypes();
    std::function<int(TVQReleBillMutiSelFrom&)> runBillTypes;
    // "关联费用分类" (actRelation): the current subject's expense classes in their dialog, written on its "确定".
    void ShowClassLinks();
    std::function<int(TTAC001ChargeClsNoRelevancyForm&)> runClassLinks;
    // "启用差旅": the subject chosen in "选择差旅科目" becomes the one travel subject; "停用差旅": none is.
    void ChooseTravelSubject();
    std::function<int(TvqBaseCustDialog&)> runTravelChooser;
    void SetTravelSubject(const QString& subjectNo);
    void StopTravel();
    // Subjects marked as the travel subject.
    int TravelSubjects() const;

    // The quick filter "支出科目：": the list keeps the subjects whose name holds the text.
    QLineEdit* QuickFilter() const { return m_quickFilter; }
    // "已关联的票据类型": the in-use bill types of the current leaf subject, read a moment after the list stops moving.
    QTreeWidget* LinkedBillTypes() const { return m_linkedTypes; }
    void RefreshLinkedBillTypes();
    // "设置": the pop-up of the bill-type actions.
    QToolButton* SettingsButton() const { return m_settings; }
    TvqDBLookUpComboBox2* ParentLookup() const { return m_parentLookup; }
    // "隐藏结构"/"显示结构" and "隐藏票据类型"/"显示票据类型": the tree and the bill-type panel hidden and shown again.
    QToolButton* TreeToggle() const { return m_treeToggle; }
    QToolButton* BillTypesToggle() const { return m_typesToggle; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ChargeSubjectNo"); }
    QString GetParentFieldName() const override { return QStringLiteral("ParentNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("ChargeSubjectName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC001"), QStringLiteral("TAC001_2"), QStringLiteral("TAC001_7")}; }
    QString GetTreeSQL() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void BeforePost() override;
    bool FormDeleteBefore() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    void ApplyResultFilter() override;
    void AfterApplyRights() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    // The payout-kind root above the selected node, empty when none is selected.
    QString selectedKind() const;
    void markClicked(const char* field, bool on);
    void travelChanged();

    int m_travelSubjects = 0;
    QStringList m_kinds;
    QString m_presetKind;
    TDBComboBox* m_payoutType = nullptr;
    TDBComboBox* m_rationType = nullptr;
    TDBComboBox* m_rationControl = nullptr;
    TDBCheckBox* m_budgetMark = nullptr;
    TDBCheckBox* m_rationMark = nullptr;
    TvqDBLookUpComboBox2* m_parentLookup = nullptr;
    QLineEdit* m_quickFilter = nullptr;
    QTreeWidget* m_linkedTypes = nullptr;
    QTimer* m_linkTimer = nullptr;
    QToolButton* m_settings = nullptr;
    QToolButton* m_treeToggle = nullptr;
    QToolButton* m_typesToggle = nullptr;
};

} // namespace orvia::modules::expenses::settings
