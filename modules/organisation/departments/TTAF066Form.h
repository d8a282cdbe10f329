#pragma once
// "部门设置": the department tree. A department is added under the selected
// node, edited in the record dialog and moved by drag and drop; a department
// holding employees in use gets no child departments and stays in use.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

class QLineEdit;

namespace orvia {
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::organisation {

class TTAF066Rule;

class TTAF066Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF066Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TvqDBLookUpComboBox2* cmbUP = nullptr;
    QLineEdit* QDeptNo = nullptr;
    QLineEdit* QDeptNm = nullptr;
    QLineEdit* QDeptCode = nullptr;

    void SetFormState(uint8_t state) override;
    void SetStopUse() override;
    // A double click on a tree node: its record in the dialog; the root cannot be browsed.
    void BrowseNode(const QString& key);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF066"); }
    QString GetParentFieldName() const override { return QStringLiteral("UP"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("DeptNm"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QStringList GetRefreshCodes() const override
    {
        return {QStringLiteral("TAF066"), QStringLiteral("TAF066_1"), QStringLiteral("TAF066_All_1")};
    }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    QString GetStopUseConfirmText() const override { return GetPhrase(2004); }
    TSqlCondition GetQueryCondition() const override;
    bool GetImportAppendMode() const override { return false; }
    bool CheckBeforePost() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    TTAF066Rule* rule() const;
};

} // namespace orvia::modules::organisation
