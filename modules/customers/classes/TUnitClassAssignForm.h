#pragma once
// "客户分类设置" and "供应商分类设置": classes for many units at once. The
// class tree at the left narrows the units; 更改 asks for one class per
// dimension ("选择分类") and offers the units to choose, 取消更改 offers the
// units of the checked classes; 确定 gives every chosen unit exactly the
// chosen classes (none after 取消更改), all units in one transaction. The
// candidates' "分类" column shows each unit's classes as "dimension:path".

#include "framework/forms/relation/TStandRelatFrom.h"
#include "modules/customers/classes/UnitClassCondition.h"

#include <QHash>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvia::modules::customers {

class TClassCheckTree;
class TUnitClassDialog;

class TUnitClassAssignForm : public TStandRelatFrom {
    Q_OBJECT
public:
    TUnitClassAssignForm(TClassVariant variant, QWidget* parent);

    TClassCheckTree* TreeCust = nullptr;
    QLineEdit *Name = nullptr, *CodeEdit = nullptr;
    QPushButton *Query = nullptr, *BtnCustClsDisp = nullptr;
    QPlainTextEdit* ChosenClasses = nullptr;
    QWidget* ClassPanel = nullptr;

    // The classes chosen in the dialog (to be given to the chosen units).
    const QStringList& ChosenClassNos() const { return m_chosen; }
    // "选择分类": the class dialog (tests answer it here; empty: shown modally).
    void BtnCustClsDispClick();
    std::function<void(TUnitClassDialog&)> runClassDialog;
    // The "分类" text of a unit.
    QString ClassText(const QString& unitNo) const { return m_classTexts.value(unitNo); }

    void ActEditExecute() override;
    void ActUnEditExecute() override;
    void ActCancelExecute() override;

protected:
    void FormCreate() override;
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetOrderBy() override { return QStringLiteral("CAUnitCode"); }
    QString GetVisibleFields() override { return QStringLiteral("CAUnitCode,CAUnitNm,Memo"); }
    QString GetTranslationText() override { return QStringLiteral("VAF071"); }
    QString GetRelationWhere() override;
    QString GetCandidateFilter() override;
    QString GetKeyFieldName() override { return QStringLiteral("CAUnitNo"); }
    bool SaveRelation() override;

private:
    bool suppliers() const { return m_variant == TClassVariant::Suppliers; }
    // The units' classes read again for the "分类" column.
    void loadClassTexts();
    // The chosen classes' units: with them (true) or without them (false); empty when no class is chosen.
    QString chosenClassTerm(bool with) const;
    void forgetChoice();
    TClassVariant m_variant;
    QStringList m_chosen;
    QHash<QString, QString> m_classTexts;
    bool m_classEdit = false;
};

class TTAF071_CustClsDispForm : public TUnitClassAssignForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071_CustClsDispForm(QWidget* parent = nullptr);
};

class TTAF071_ProForm : public TUnitClassAssignForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071_ProForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::customers
