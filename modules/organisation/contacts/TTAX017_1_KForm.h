#pragma once
// "个人资料": one employee's communication records (a row a kind), his
// self-description and his photo. Opened for the operator himself it edits
// them and "确定" stores all three in one transaction (a failure keeps the
// dialog open with the input); opened from the address-book list it only shows.

#include "framework/forms/TVQInfoRootForm.h"
#include "platform/db/ClientDataSet.h"

#include <QImage>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::organisation {

class TTAX017_1_KForm : public TVQInfoRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX017_1_KForm(QWidget* parent = nullptr);

    void OpenPerson(const QString& empNo);
    void SetEditable(bool editable);
    // The program window's "修改个人资料" opens the form by its code and hands
    // it the operator's employee and the edit switch by name.
    Q_INVOKABLE void SetEmpNo(const QString& empNo) { OpenPerson(empNo); }
    Q_INVOKABLE void SetEditable(int editable) { SetEditable(editable != 0); }
    bool Editable() const { return m_editable; }
    const QString& Person() const { return m_empNo; }
    // "确定": false when refused or failed (the dialog stays open).
    bool actOkExecute();
    // "上传相片": the picture file ChoosePicture gives (a file dialog when unset).
    void actGetImageExecute();
    std::function<QString()> ChoosePicture;
    const QImage& Photo() const { return m_photo; }
    void SetPhoto(const QImage& photo);

    TClientDataSet DataSetAppend;
    QLabel* LabelName = nullptr;
    QLabel* EmpImage = nullptr;
    TDBGrid* GridAppend = nullptr;
    QPlainTextEdit* SSelfDescr = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btnCancel = nullptr;
    TActionList* Actions = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void savePersonalData();
    QString m_empNo;
    bool m_editable = false;
    QImage m_photo;
    bool m_photoTouched = false;
};

} // namespace orvia::modules::organisation
