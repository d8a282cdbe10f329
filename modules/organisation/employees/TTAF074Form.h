#pragma once
// The HR edition of the employee settings: the same list and entry with the
// job number, identity card number, post and photo besides, every
// communication kind (the home telephone too) as a column, the personal data
// whole on a tab of its own, the class navigation and the column groups'
// boxes shown.

#include "modules/organisation/employees/TTAF074_ERPForm.h"

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace orvia {
class TDBMemo;
}

namespace orvia::modules::organisation {

class TTAF074Form : public TTAF074_ERPForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF074Form(QWidget* parent = nullptr);

    QTabWidget* PageControl = nullptr;
    // "员工相片": the photo, its "上传相片" and the self-description.
    QWidget* TabSheet2 = nullptr;
    QLabel* EmpImage = nullptr;
    QPushButton* ImageBitBtn = nullptr;
    TDBMemo* SelfDescrEdit = nullptr;
    QLabel* EmpNm = nullptr;
    // "辅助信息": the whole personal data.
    QWidget* TabSheet4 = nullptr;
    QLabel* AssisEmpNo = nullptr;

    // "上传相片": a picture file the user picks, shown and stored with the employee's save.
    void PickPhoto();
    // The employee's stored photo (none: an empty picture).
    void LoadEmpPhoto();
    // The picture file "上传相片" asks for (tests give one; empty: the file dialog).
    std::function<QString()> ChoosePhotoFile;

    void SetFormState(uint8_t state) override;

protected:
    void InitNewRecord() override;
    void DoEdit() override;

private:
    void showPhoto(const QImage& photo);
    void showName();
};

} // namespace orvia::modules::organisation
