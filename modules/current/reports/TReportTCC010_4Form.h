#pragma once
// "往来账龄分析表": the open current-account items up to a day, each with its
// age in days and its open amount in the age column it falls into, for
// boundaries the user gives (30, 90, 180 and 360 days at first); the
// columns read "0-30天" … "360天以上" and are summed below the list.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/current/common/TCurrentListForm.h"

#include <initializer_list>
#include <utility>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace orvia::modules::current {

class TReportTCC010_4Form : public TCurrentListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCC010_4Form(QWidget* parent = nullptr);

    // Reads the items under the conditions; a refused condition is told and the list is left as it was.
    void RunQuery();
    // The label of each age column, in order ("0-30天", …, "360天以上").
    QStringList AgeLabels() const;

    TADOStoredProc ResultDataset;
    QComboBox* QComNo = nullptr;
    QComboBox* QGathType = nullptr;
    QDateEdit* QEndDate = nullptr;
    QLineEdit* AgeDays = nullptr;
    QPushButton* BtnQuery = nullptr;
    TPartyKindBoxes PartyKinds;

protected:
    TReportTCC010_4Form(const QString& name, const QString& caption, QWidget* parent);
    void FormShow() override;
    // The types offered after "全部", which then reads `allTypes`; employees' items are left out.
    void LimitTypes(std::initializer_list<std::pair<const char16_t*, int>> types, const QString& allTypes);

private:
    QStringList m_ageFields;
    QString m_allTypes;
    bool m_withoutEmployees = false;
};

// "应付帐龄分析表": the ageing of payables (应付) and prepayments (预付), without employees.
class TReportTCC010_11Form : public TReportTCC010_4Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCC010_11Form(QWidget* parent = nullptr);
};

// "应收账龄分析表": the ageing of receivables (应收) and advance receipts (预收), without employees.
class TReportTCC010_13Form : public TReportTCC010_4Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCC010_13Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::current
