#pragma once
// The set-up windows of a report's conditions: "备选" and "已选" lists of a
// report object's conditions, moves only for an operator who may configure
// the report (phrase 1161 otherwise, and no "确定"), and the chosen list kept
// for the report object in TAF337 through the data server, which checks the
// configure right again.

#include "framework/controls/TSelectItems.h"
#include "framework/forms/TvqDialog.h"

class QPushButton;

namespace orvia {

class TFrameSelectVisibleBox;

class TConditionSettingForm : public TvqDialog {
    Q_OBJECT
public:
    TConditionSettingForm(const QString& caption, const QString& note, QWidget* parent = nullptr);

    // Set by the opener.
    QString ObjectNo;
    bool CanConfigure = false;

    TFrameSelectVisibleBox* ConFrameBox = nullptr;
    QPushButton* BtnOK = nullptr;
    TSelectItems SetupItems;

protected:
    void FormShow() override;
    // False (after phrase 1161) without the right to configure.
    bool mayChange();
    // Stores the list in the report object's TAF337 column.
    void saveColumn(const QString& column, const QString& list);
};

} // namespace orvia
