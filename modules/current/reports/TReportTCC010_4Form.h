#pragma once
// "往来账龄分析表": the open current-account items up to a day, each with its
// age in days and its open amount in the age column it falls into, for
// boundaries the user gives (30, 90, 180 and 360 days at first); the
// columns read "0-30天" … "360天以上" and are summed below the list.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/current/common/TCurrentListForm.h"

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

protected:
    void FormShow() override;

private:
    QStringList m_ageFields;
};

} // namespace orvia::modules::current
