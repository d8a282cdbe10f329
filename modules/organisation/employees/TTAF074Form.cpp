/*
 * Extends the base employee form with a photo tab and a tab for the personal data. The photo shown
 * comes from the store while browsing and from a picked file while entering; a picked one is
 * handed to the base by SetPhoto. Two dataset handlers keep the tabs current: a scroll of the list
 * reloads photo and name, a change of the name field refreshes the name. SetFormState opens the
 * photo button and the self-description only for append and edit.
 */
#include "modules/organisation/employees/TTAF074Form.h"

#include "modules/organisation/employees/TTDB054ExForm.h"
#include "framework/pictures/ImageStorage.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

TTAF074Form::TTAF074Form(QWidget* parent) : TTAF074_ERPForm(Edition::Hr, parent)
{
    setObjectName(QStringLiteral("TAF074Form"));
    auto* panel = static_cast<QFormLayout*>(panSingleTable()->layout());
    // The photo and the personal data come before the communication records.
    PageControl = PageControl1;

    TabSheet2 = new QWidget(PageControl);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* photoRows = new QFormLayout(TabSheet2);
    EmpNm = new QLabel(TabSheet2);
    EmpNm->setObjectName(QStringLiteral("EmpNm"));
    photoRows->addRow(QStringLiteral("员工姓名:"), EmpNm);
    EmpImage = new QLabel(TabSheet2);
    EmpImage->setObjectName(QStringLiteral("EmpImage"));
    EmpImage->setFixedSize(120, 150);
    EmpImage->setFrameShape(QFrame::Box);
    EmpImage->setAlignment(Qt::AlignCenter);
    ImageBitBtn = new QPushButton(QStringLiteral("上传相片"), TabSheet2);
    ImageBitBtn->setObjectName(QStringLiteral("ImageBitBtn"));
    connect(ImageBitBtn, &QPushButton::clicked, this, [this] { PickPhoto(); });
    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(EmpImage);
    photoColumn->addWidget(ImageBitBtn, 0, Qt::AlignLeft);
    photoRows->addRow(photoColumn);
    SelfDescrEdit = new TDBMemo(TabSheet2);
    SelfDescrEdit->setObjectName(QStringLiteral("SelfDescrEdit"));
    SelfDescrEdit->setDataSource(DataSourceMaster());
    SelfDescrEdit->setDataField(QStringLiteral("SelfDescr"));
    SelfDescrEdit->setMaximumHeight(80);
    photoRows->addRow(QStringLiteral("自我描述:"), SelfDescrEdit);
    // Tabs 0 and 1 are taken in this order, which pushes the pages already there behind them.
    PageControl->insertTab(0, TabSheet2, QStringLiteral("员工相片"));

    // The personal data whole, nothing hidden, on a tab of its own.
    TabSheet4 = new QWidget(PageControl);
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    auto* assist = new QFormLayout(TabSheet4);
    AssisEmpNo = new QLabel(TabSheet4);
    AssisEmpNo->setObjectName(QStringLiteral("AssisEmpNo"));
    assist->addRow(QStringLiteral("员工姓名:"), AssisEmpNo);
    if (PersonalPanel) {
        // takeRow removes the row from the layout but deletes no widget, so the panel with its
        // data bindings can move to the new tab.
        panel->takeRow(PersonalPanel);
        PersonalPanel->setParent(TabSheet4);
        // Fields hidden one by one stay hidden when their parent is shown, hence the loop.
        for (QWidget* w : PersonalPanel->findChildren<QWidget*>()) w->show();
        PersonalPanel->EditMemo->setMaximumHeight(80);
        assist->addRow(PersonalPanel);
        PersonalPanel->show();
    }
    PageControl->insertTab(1, TabSheet4, QStringLiteral("辅助信息"));

    // The photo follows the list row while the entry is shown and not being changed.
    datasetResult.AfterScroll.add([this](TDataSet&) {
        // Limited to browsing so that a scroll does not replace a photo just picked, and to a
        // visible entry so that moving through the list alone does not read a photo for each row.
        if (GetFormState() == FormStates::Browse && panSingleTable()->isVisible()) {
            LoadEmpPhoto();
            showName();
        }
    });
    // The tabs' name follows the typed name.
    datasetMaster.OnDataChange.add([this](TDataSet&, const DataChange& change) {
        if (change.kind == DataChange::FieldChanged && change.field &&
            change.field->FieldName().compare(QLatin1String("EmpNm"), Qt::CaseInsensitive) == 0)
            showName();
    });
}

void TTAF074Form::showPhoto(const QImage& photo)
{
    if (photo.isNull()) {
        EmpImage->clear();
        return;
    }
    // Four pixels are left for the frame, so 116 x 146 remain of 120 x 150. A picture of 600 x 800
    // is limited by its height and becomes about 109 x 146.
    EmpImage->setPixmap(QPixmap::fromImage(photo.scaled(EmpImage->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TTAF074Form::showName()
{
    const int state = GetFormState();
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    QString name;
    // While entering, the name is read from the record being typed, otherwise from the list row;
    // with neither available the labels are emptied.
    if (entering && datasetMaster.Active())
        name = datasetMaster.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed();
    else if (datasetResult.Active() && !datasetResult.IsEmpty())
        name = datasetResult.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed();
    EmpNm->setText(name);
    AssisEmpNo->setText(name);
}

void TTAF074Form::PickPhoto()
{
    const QString file = ChoosePhotoFile ? ChoosePhotoFile()
                                         : QFileDialog::getOpenFileName(this, QStringLiteral("上传相片"), QString(),
                                                                        QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp *.gif)"));
    if (file.isEmpty()) return;
    QImageReader reader(file);
    // Turns the picture by the orientation stored in it, as cameras save portrait shots lying on
    // their side with a mark.
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (photo.isNull()) {
        MessageBox(this, QStringLiteral("无法读取图片文件“%1”。").arg(file), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Reached only with a readable picture, so cancelling the dialog or picking a broken file
    // leaves the earlier photo in place.
    showPhoto(photo);
    SetPhoto(photo);
}

void TTAF074Form::LoadEmpPhoto()
{
    QImage photo;
    // With no connection or no list row the image stays null, and showPhoto then clears the label
    // instead of leaving the last employee's picture.
    if (DataModule() && datasetResult.Active() && !datasetResult.IsEmpty())
        TEmpImageStor(DataModule()->DBConn).LoadPhoto(photo, datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed());
    showPhoto(photo);
}

void TTAF074Form::InitNewRecord()
{
    TTAF074_ERPForm::InitNewRecord();
    // Takes away the photo of the employee browsed before, which would otherwise seem to belong to
    // the new one.
    showPhoto(QImage());
    showName();
}

void TTAF074Form::DoEdit()
{
    LoadEmpPhoto();
    TTAF074_ERPForm::DoEdit();
    // showName picks its dataset by the form state, so it follows the base call that starts the
    // editing.
    showName();
}

void TTAF074Form::SetFormState(uint8_t state)
{
    TTAF074_ERPForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    // Both pointers are null until the constructor has built the photo tab, hence the tests.
    if (ImageBitBtn) ImageBitBtn->setEnabled(entering);
    if (SelfDescrEdit) SelfDescrEdit->setReadOnly(!entering);
}

} // namespace orvia::modules::organisation
