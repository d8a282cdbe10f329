#pragma once
// "选择窗": the budget reports to choose a parent from, with the
// registration form hosted inside to add, edit or delete one; the list is
// read again after every change the hosted form saves.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

class QLineEdit;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::budget {

class TTAF220Form;

class TVQTAF220QueryDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQTAF220QueryDialog(QWidget* parent = nullptr);

    // The reports' list (ID the number, CODE empty, NAME the name), under the typed name when there is one.
    void ReopenChoiceList();
    // The registration form inside the dialog, made once.
    TTAF220Form* EnsureHostedForm();
    // "新增", "修改", "删除": through the hosted form, on the dialog's current report.
    void AppendReport();
    void EditReport();
    void DeleteReport();
    // The number of the current report; empty when none.
    QString CurrentReport() const;

    TADODataSet Choices;
    TDBGrid* GridChoices = nullptr;
    QLineEdit* EdtFilter = nullptr;

protected:
    void FormShow() override;

private:
    bool locateHosted();
    QWidget* m_container = nullptr;
    TTAF220Form* m_hosted = nullptr; // a child of the container
};

} // namespace orvia::modules::budget
