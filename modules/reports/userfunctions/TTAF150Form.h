#pragma once
// "函数设置": the functions of one form (a bill object) in one list, its
// system functions and its user functions; user functions are added,
// edited and deleted through the rule, their formulas composed in the
// formula dialog.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;
class QPushButton;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::userfunctions {

class TTAF150Dialog;

class TTAF150Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF150Form(QWidget* parent = nullptr);
    ~TTAF150Form() override;
    static TBillFormDescriptor Describe();

    // The form whose functions are listed and for which new ones are made.
    QString FormOfNewFunctions;
    void SetForm(const QString& formNo);
    TSqlCondition GetQueryCondition() const override;
    // ".." : the formula dialog for the record on the screen.
    void SetExpressions();
    TTAF150Dialog* Dialog() const { return m_dialog; }
    // Whether the edit is a system function's: only its own name is given, in TAS063.
    bool SystemFunctionEdit() const { return m_systemEdit; }

    TvqLookUpComboBox2* FQFormNo = nullptr; // "单据对象:"
    QLineEdit* PrimalExpressionsName = nullptr; // "中文公式:"
    QPushButton* BtnSetExpressions = nullptr;   // ".."

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("FunctionNo"); }
    QString GetOrderFieldName() const override { return {}; }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF150")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    // The form of new functions, as a lookup opening this form names it (message 0xBBBC).
    void WMOpenForUnit(const QString& text) override { FormOfNewFunctions = text.trimmed(); }

private:
    void showTranslation();
    void labelList(TDataSet& list);
    void renameSystemFunction();
    void refreshDelete();
    bool m_systemEdit = false;
    TTAF150Dialog* m_dialog = nullptr;
};

} // namespace orvia::modules::userfunctions
