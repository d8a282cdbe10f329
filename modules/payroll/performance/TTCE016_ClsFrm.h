#pragma once
// "设置分类": the name of a class of an assessment type, new or changed. A
// new class takes its number on saving; "连续录入" asks the caller to open
// the dialog again for the next class.

#include "framework/forms/TVQEditDlgFrm.h"

class QCheckBox;
class QLineEdit;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TTCE016_ClsFrm : public TVQEditDlgFrm {
    Q_OBJECT
public:
    TTCE016_ClsFrm(TADOConnection& connection, int objectNo, QString assessTypeNo, QWidget* parent = nullptr);

    QLineEdit* ClsName = nullptr;      // "分类名称:"
    QCheckBox* CheckContinue = nullptr; // "连续录入", offered for a new class only
    bool ContinueEntry = false;

protected:
    void InitEditDialog() override;
    void LoadEditData() override;
    void AfterEditOpen() override;
    bool CheckEditData() override;
    void SaveEditData() override;

private:
    TADOConnection& m_connection;
    int m_objectNo;
    QString m_type;
};

} // namespace orvia::modules::payroll
