#pragma once
// Handing reports to operators: the reports (or report templates) a report
// form chose become related objects of each chosen operator (TAF338), and,
// when the answer is "是", also his common reports (TAF307, type 2) after the
// ones he has. A report he already has is not added again.

#include "framework/forms/TvqRootForm.h"

#include <QStringList>

class QCheckBox;
class QPushButton;

namespace orvia {

class TvqLookUpComboBox2;

class TMyReportMesBoxFrm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TMyReportMesBoxFrm(QWidget* parent = nullptr);

    // Items "ObjectNo,RelevancyObjectTypeNo" (5 a report, 6 a report template).
    QStringList Reports;

    QCheckBox* CheckBox1; // "是"
    QCheckBox* CheckBox2; // "否"
    TvqLookUpComboBox2* cbLoginID;
    QPushButton* btnOK;
    QPushButton* btnExit;

    void btnOKClick();
    // The operators as LoginIDs (the combo's value list, quotes dropped).
    QList<int> Operators() const;

protected:
    void FormShow() override;

private:
    struct Item {
        int objectNo = 0;
        int kind = 0;
    };
    QList<Item> items() const;
    void ToggleYesNo(QCheckBox* clicked);
    // The reports as each operator's related objects, and with `common` his common reports too.
    void AddRelatedReports(const QList<int>& operators, const QList<Item>& reports, bool common);
};

} // namespace orvia
