#pragma once
// "支出申请单": an amount an employee of a department asks to spend on one
// expense subject, for a project, a contract or an outside unit if need be.
// "按票据申请" makes it by receipts: its lines are the subject's bill types
// with an amount each, and the applied amount is what they add up to. The
// list shows how much of each application the claims charged to it used.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace orvia {
class TDatasetX;
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
}

namespace orvia::modules::expenses {

class TTCA027Rule;

class TTCA027Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA027Form(QWidget* parent = nullptr);
    ~TTCA027Form() override;
    static TBillFormDescriptor Describe();

    QCheckBox* chKBillPay() const { return m_billPay; }
    QLineEdit* QBlNo() const { return m_qNo; }
    // The query's application days (from, to) and making days (from, to), and its amount bounds.
    const std::array<TDateEdit*, 4>& QueryDays() const { return m_days; }
    QLineEdit* QApplySumFrom() const { return m_qSumFrom; }
    QLineEdit* QApplySumTo() const { return m_qSumTo; }
    // "显示全部票据": the lines become the subject's bill types, the amounts typed kept.
    void RefillBillDetail();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void PrepareDetailForSave() override;
    TSqlCondition GetStartCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo = 'TCA027'"); }

private:
    bool entering() const;
    void fillBillTypes(const QString& subject);
    void sumLines();
    void dropLines(const QStringList& types);
    void billPayClicked();
    void refreshBillPay();
    TTCA027Rule* m_rule = nullptr;
    QCheckBox* m_billPay = nullptr;
    QLineEdit *m_qNo = nullptr, *m_qSumFrom = nullptr, *m_qSumTo = nullptr;
    std::array<TDateEdit*, 4> m_days{};
    TSigleNaviTreeView* m_qDept = nullptr;
    TvqLookUpComboBox2 *m_qEmp = nullptr, *m_qSubject = nullptr, *m_qUnit = nullptr;
    bool m_busy = false;
    std::vector<Event<TField&>::Connection> m_links;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
};

} // namespace orvia::modules::expenses
