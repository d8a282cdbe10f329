#include "modules/organisation/contacts/TTAX017_1_KForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/pictures/ImageStorage.h"
#include "modules/organisation/contacts/ContactRows.h"
#include "modules/organisation/contacts/TTAX017Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvia::modules::organisation {

namespace {

// The operator's own personal data is written under this kind, his employee row named.
const QString PersonalKind = QStringLiteral("TAX017_1");

QLabel* header(const QString& text, QWidget* parent)
{
    auto* bar = new QLabel(text, parent);
    bar->setFixedHeight(22);
    bar->setStyleSheet(QStringLiteral("background-color: #e7f0f8; padding-left: 4px;"));
    return bar;
}

} // namespace

TTAX017_1_KForm::TTAX017_1_KForm(QWidget* parent) : TVQInfoRootForm(parent)
{
    setObjectName(QStringLiteral("TAX017_1_KForm"));
    setCaption(QStringLiteral("个人资料"));
    resize(500, 455);
    auto* grid = new QGridLayout(this);
    LabelName = header(QString(), this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    grid->addWidget(LabelName, 0, 0);
    EmpImage = new QLabel(this);
    EmpImage->setObjectName(QStringLiteral("EmpImage"));
    EmpImage->setFrameShape(QFrame::Box);
    EmpImage->setFixedSize(160, 200);
    EmpImage->setAlignment(Qt::AlignCenter);
    EmpImage->setCursor(Qt::PointingHandCursor);
    grid->addWidget(EmpImage, 1, 0);
    grid->addWidget(header(QStringLiteral("通讯信息"), this), 0, 1);
    GridAppend = new TDBGrid(this);
    GridAppend->setObjectName(QStringLiteral("GridAppend"));
    GridAppend->SetDataSet(&DataSetAppend);
    GridAppend->SetFrozenCols(1);
    grid->addWidget(GridAppend, 1, 1);
    grid->addWidget(header(QStringLiteral("自我介绍"), this), 2, 0, 1, 2);
    SSelfDescr = new QPlainTextEdit(this);
    SSelfDescr->setObjectName(QStringLiteral("SSelfDescr"));
    SSelfDescr->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SSelfDescr->installEventFilter(this);
    grid->addWidget(SSelfDescr, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    TAction* getImage = Actions->addAction(QStringLiteral("actGetImage"), QStringLiteral("上传相片"));
    getImage->OnExecute = [this](TAction*) { actGetImageExecute(); };
    TAction* ok = Actions->addAction(QStringLiteral("actOk"), QStringLiteral("确定"));
    ok->OnExecute = [this](TAction*) { actOkExecute(); };
    BitBtn1 = new QPushButton(QStringLiteral("上传相片"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, getImage, [getImage] { getImage->Execute(); });
    btOk = new QPushButton(QStringLiteral("确定"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setAutoDefault(false);
    connect(btOk, &QPushButton::clicked, ok, [ok] { ok->Execute(); });
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter where no control takes it closes without saving.
    btnCancel->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    for (QPushButton* b : {BitBtn1, btOk, btnCancel}) buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 2);
    EmpImage->installEventFilter(this);
    SetEditable(false);
}

bool TTAX017_1_KForm::eventFilter(QObject* watched, QEvent* event)
{
    // No line break can be typed into the self-description: Enter closes as elsewhere.
    if (watched == SSelfDescr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            setModalResult(mrCancel);
            return true;
        }
    }
    return TVQInfoRootForm::eventFilter(watched, event);
}

void TTAX017_1_KForm::OpenPerson(const QString& empNo)
{
    m_empNo = empNo.trimmed();
    m_photoTouched = false;
    if (!DataModule()) return;
    TADOConnection& c = DataModule()->DBConn;
    auto person = bills::openRows(c, QStringLiteral("SELECT EmpNm, SelfDescr FROM TAF074 WHERE EmpNo = :Emp"), {{QStringLiteral("Emp"), Variant(m_empNo)}});
    LabelName->setText(person->IsEmpty() ? QString() : person->Fields(0).AsString().trimmed());
    SSelfDescr->setPlainText(person->IsEmpty() ? QString() : person->Fields(1).AsString());
    LoadContactRows(c, DataSetAppend, m_empNo);
    GridAppend->SetDataSet(&DataSetAppend);
    QImage photo;
    TEmpImageStor(c).LoadPhoto(photo, m_empNo);
    SetPhoto(photo);
    m_photoTouched = false;
}

void TTAX017_1_KForm::SetPhoto(const QImage& photo)
{
    m_photo = photo;
    m_photoTouched = true;
    EmpImage->setPixmap(photo.isNull() ? QPixmap() : QPixmap::fromImage(photo.scaled(EmpImage->size() - QSize(4, 4), Qt::KeepAspectRatio)));
}

void TTAX017_1_KForm::SetEditable(bool editable)
{
    m_editable = editable;
    GridAppend->SetReadOnly(!editable);
    SSelfDescr->setReadOnly(!editable);
    BitBtn1->setVisible(editable);
    btOk->setVisible(editable);
    btnCancel->setText(editable ? QStringLiteral("取消") : QStringLiteral("关闭"));
}

void TTAX017_1_KForm::actGetImageExecute()
{
    const QString file = ChoosePicture ? ChoosePicture()
                                       : QFileDialog::getOpenFileName(this, QStringLiteral("上传相片"), QString(),
                                                                      QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp)"));
    if (file.isEmpty()) return;
    QImage picture(file);
    if (!picture.isNull()) SetPhoto(picture); // nothing is stored yet
}

bool TTAX017_1_KForm::actOkExecute()
{
    if (!m_editable || !DataModule()) return false;
    if (!m_photo.isNull() && !TEmpImageStor(DataModule()->DBConn).CheckPhotoSize(m_photo, false)) {
        MessageBox(this, QStringLiteral("当前相片大于标准大小1024K，请重新上传相片！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    try {
        savePersonalData();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    setModalResult(mrOk);
    return true;
}

void TTAX017_1_KForm::savePersonalData()
{
    if (DataSetAppend.State() == dsEdit) DataSetAppend.Post();
    if (DataSetAppend.IsEmpty() || DataSetAppend.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed().isEmpty()) return;
    TADOConnection& c = DataModule()->DBConn;
    // His own employee row names the operation: the server lets him write his own data only.
    TOperationScope tx(c, TOperation::OfBill(PersonalKind, 203, {m_empNo}, QStringLiteral("EmpNo")));
    TTAX017Rule::SaveContacts(c, DataSetAppend);
    bills::execute(c, QStringLiteral("UPDATE TAF074 SET SelfDescr = :Descr WHERE EmpNo = :Emp"),
                   {{QStringLiteral("Descr"), Variant(SSelfDescr->toPlainText().trimmed())}, {QStringLiteral("Emp"), Variant(m_empNo)}});
    if (m_photoTouched) TEmpImageStor(c).SavePhoto(m_photo.isNull() ? nullptr : &m_photo, m_empNo);
    tx.commit();
    m_photoTouched = false;
}

} // namespace orvia::modules::organisation
