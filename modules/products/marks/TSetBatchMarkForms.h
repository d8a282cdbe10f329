#pragma once
// The mark-setting forms over the batch base: the planned mark of categories,
// the inspection and serial-number management marks of the products in use,
// the business-opportunity and service-equipment marks of the leaf classes in
// use. The marked rows are on the left; rows moved right lose the mark,
// rows moved back get it (the inspection form differs, see there).

#include "modules/products/marks/TSetBatchMarkFrom.h"

namespace orvia::modules::products {

class TTAF075SetPlanMarkForm : public TSetBatchMarkFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF075SetPlanMarkForm(QWidget* parent = nullptr);

protected:
    QString GetMarkFieldName() override { return QStringLiteral("PlanMark"); }
    QString GetMarkKeyFieldName() override { return QStringLiteral("BrdClsNo"); }
    QString GetMarkTableName() override { return QStringLiteral("TAF075"); }
    QString GetRowNoFieldName() override { return QStringLiteral("ListSn"); }
    QString GetSourceSQL() override;
    QString GetCandidateWhere() override { return QStringLiteral(" PlanMark = 1 "); }
    QString GetSelectedWhere() override { return QStringLiteral(" PlanMark = 0 "); }
    QString GetOrderBy() override { return QStringLiteral("BrdClsNo,BrdClsName"); }
    QString GetVisibleFields() override { return QStringLiteral("ListSn,BrdClsCode,BrdClsName"); }
    QString GetTranslationText() override { return QStringLiteral("VAF075"); }
};

// The products in use, one of their marks.
class TProductBatchMarkForm : public TSetBatchMarkFrom {
    Q_OBJECT
public:
    explicit TProductBatchMarkForm(QString mark, QWidget* parent = nullptr);

protected:
    QString GetMarkFieldName() override { return m_mark; }
    QString GetMarkKeyFieldName() override { return QStringLiteral("PrdWithinNo"); }
    QString GetMarkTableName() override { return QStringLiteral("TAF068"); }
    QString GetRowNoFieldName() override { return QStringLiteral("ListSn"); }
    QString GetSourceSQL() override;
    QString GetOrderBy() override { return QStringLiteral("PrdWithinNo,PrdNm"); }
    QString GetVisibleFields() override { return QStringLiteral("PrdCode,PrdNm"); }
    QString GetTranslationText() override { return QStringLiteral("VAF068"); }

private:
    QString m_mark;
};

// "设置入库检验标识": opened in edit mode with the right list empty; the
// user picks the products to change. In add mode the left list offers the
// products not inspected and the picked ones get the mark; in cancel mode it
// offers the inspected ones and the picked ones lose it. OK saves and closes.
class TTAF068SetInDepotMarkFrom : public TProductBatchMarkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068SetInDepotMarkFrom(QWidget* parent = nullptr);
    // Chosen by the opener before the form is made (add mode: true).
    static bool InspectionAddMode;
    void ActOkExecute() override;
    // Closes the form; nothing is saved.
    void ActCancelExecute() override;

protected:
    uint8_t GetInitialMode() override { return 1; }
    bool LoadSelectedOnOpen() override { return false; }
    QString GetCandidateWhere() override;
    QString GetSelectedWhere() override { return QStringLiteral(" 0 = 1 "); }
    QString GetChosenMarkValue() override { return m_addMode ? QStringLiteral("1") : QStringLiteral("0"); }
    QString GetCandidateMarkValue() override { return m_addMode ? QStringLiteral("0") : QStringLiteral("1"); }
    QString GetFilterNameField() override { return QStringLiteral("PrdNm"); }
    QString GetFilterCodeField() override { return QStringLiteral("PrdCode"); }
    void AddTreeNodes(QTreeWidgetItem* root) override;

private:
    bool m_addMode;
};

class TTAF068SetListNoManageMarkForm : public TProductBatchMarkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068SetListNoManageMarkForm(QWidget* parent = nullptr);

protected:
    QString GetCandidateWhere() override { return QStringLiteral("ListNoManageMark = 1 "); }
    QString GetSelectedWhere() override { return QStringLiteral(" ListNoManageMark = 0 "); }
};

// The leaf classes in use (no class in use below them), one of their marks.
class TClassBatchMarkForm : public TSetBatchMarkFrom {
    Q_OBJECT
public:
    explicit TClassBatchMarkForm(QString mark, QWidget* parent = nullptr);

protected:
    QString GetMarkFieldName() override { return m_mark; }
    QString GetMarkKeyFieldName() override { return QStringLiteral("ClsNo"); }
    QString GetMarkTableName() override { return QStringLiteral("TAF067"); }
    QString GetRowNoFieldName() override { return QStringLiteral("ListSn"); }
    QString GetSourceSQL() override;
    QString GetCandidateWhere() override { return m_mark + QStringLiteral(" = 1"); }
    QString GetSelectedWhere() override { return m_mark + QStringLiteral(" = 0"); }
    QString GetOrderBy() override { return QStringLiteral("ClsCd,ClsName"); }
    QString GetVisibleFields() override { return QStringLiteral("ListSn,ClsCd,ClsName"); }
    QString GetTranslationText() override { return QStringLiteral("VAF067"); }

private:
    QString m_mark;
};

class TTAF067SetBusinessClsMarkFrom : public TClassBatchMarkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF067SetBusinessClsMarkFrom(QWidget* parent = nullptr);
    // 1: the tool bar is shown (the business-opportunity task form sets it).
    int ShowToolBar = 0;

protected:
    void FormShow() override;
};

// "TAF067_4" of the menu: its actions are on the form's operation bar.
class TTAF067SetServiceEquipmentMarkFrom : public TClassBatchMarkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF067SetServiceEquipmentMarkFrom(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

} // namespace orvia::modules::products
